// What the configuration fuzzers share: a line's choice of command, channel and size. Any thread.
#pragma once

#include <algorithm>

#include "config/command_table.h"
#include "support/script.h"

namespace TQ_QUARVEL::fuzz {

inline constexpr uint32_t kWaitMs = 60'000;

struct CommandChoice {
  uint32_t command = 0;
  int32_t channel = 0;
  size_t size = 0;
  bool rawBytes = false;
};

// <command> <channel> <bytes more than the command needs>. A number without a row stands for the next row.
inline CommandChoice ChooseCommand(Line& line) {
  constexpr int32_t kMostExtra = 70'000;
  constexpr int32_t kAllChannelsWithOption = 299;
  const auto& rows = CommandTable::Instance().Rows();
  const int32_t number = line.Number();
  auto chosen = rows.lower_bound(number);
  if (chosen == rows.end()) chosen = std::next(rows.begin(), number % std::ssize(rows));

  const CommandRow& row = chosen->second;
  const int32_t channel = line.Number(kAllChannels);
  const bool all = channel == kAllChannels || channel == kAllChannelsWithOption;
  const auto needed = static_cast<int64_t>(all ? row.size.allChannels : row.size.oneChannel);
  return {static_cast<uint32_t>(row.command), channel,
          static_cast<size_t>(std::max<int64_t>(needed + line.Number() % kMostExtra, 0)),
          row.recordType.empty()};
}

}  // namespace TQ_QUARVEL::fuzz
