#include "config/command_row.h"

#include "exchange/sequence_forms.h"
#include "quarvel/errors.h"
#include "runtime/calendar.h"

namespace TQ_QUARVEL {
namespace {

constexpr int32_t kUnnamedChannel = -2;
constexpr int32_t kEveryChannelAlike = 255;
constexpr int32_t kHighestChannel = 256;

// A set asks for the option by adding this to its channel number, so that 299 stands for all channels.
constexpr int32_t kOptionOffset = VELTRA_CHANNEL_WITH_OPTION;
constexpr uint32_t kOption = 128;

std::string RequestName(Naming naming, std::string_view name, int32_t channel) {
  if (naming == Naming::kChannelNumber) return std::to_string(channel);
  if (naming == Naming::kPlain || channel == kAllChannels || channel == kUnnamedChannel) {
    return std::string(name);
  }
  if (channel == kEveryChannelAlike) return std::string(name) + ".[ff]";
  const bool inRange = channel >= 0 && channel <= kHighestChannel;
  return SuffixedName(name, inRange || naming == Naming::kUnclampedSuffix ? channel : 0);
}

bool Fits(SizeRule::Kind kind, size_t size, size_t required) {
  switch (kind) {
    case SizeRule::Kind::kExactly: return size == required;
    case SizeRule::Kind::kAtLeast: return size >= required;
    case SizeRule::Kind::kMoreThan: return size > required;
  }
  return false;
}

Result<CommandCall> Resolve(const CommandRow& row, CommandGate gate, CommandCall call) {
  if (row.needsRecentFirmware && !IsTimeAfterBaseDate(call.device.buildTime)) {
    return Failure{VELTRA_ERROR_NOT_SUPPORTED};
  }
  const size_t required = call.channel == kAllChannels ? row.size.allChannels : row.size.oneChannel;
  if (!Fits(row.size.kind, call.size, required)) return Failure{VELTRA_ERROR_BAD_ARGUMENT};

  call.tailSize = call.size - required;
  call.name = RequestName(row.naming, call.baseName, call.channel);
  if (const int32_t refusal = gate ? gate(call) : 0) return Failure{refusal};
  return call;
}

}  // namespace

size_t CommandCall::Elements(Count count, size_t capacity) const {
  switch (count) {
    case Count::kChannels: return BoundedCount(device.channelCount, capacity);
    case Count::kVideoInputs: return BoundedCount(device.videoInputs, capacity);
    case Count::kDigitalChannels:
      return BoundedCount(int64_t{device.channelCount} - device.videoInputs, capacity);
    case Count::kTail: return BoundedCount(tailSize, capacity);
    case Count::kSlots: break;
  }
  return capacity;
}

Result<CommandCall> ResolveGet(const CommandRow& row, const DeviceFacts& device, int32_t channel,
                               size_t size) {
  return Resolve(row, row.get->gate,
                 {.device = device, .channel = channel, .baseName = row.get->name, .size = size});
}

Result<CommandCall> ResolveSet(const CommandRow& row, const DeviceFacts& device, int32_t channel,
                               size_t size) {
  const bool withOption = channel >= kOptionOffset + kAllChannels;
  auto call = Resolve(row, row.set->gate,
                      {.device = device,
                       .channel = withOption ? channel - kOptionOffset : channel,
                       .baseName = row.set->name,
                       .option = withOption ? kOption : 0,
                       .size = size});
  if (call && size == 0 && !row.set->mayBeEmpty) return Failure{VELTRA_ERROR_BAD_ARGUMENT};
  return call;
}

std::string SuffixedName(std::string_view name, int32_t channel) {
  return std::string(name) + ".[" + std::to_string(channel) + "]";
}

}  // namespace TQ_QUARVEL
