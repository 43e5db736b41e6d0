// docs/commands.md is written from the command table. Run this test with QUARVEL_UPDATE_DOCS set to renew it.

#include <gtest/gtest.h>

#include <string>

#include "config/command_table.h"
#include "support/reference_page.h"

namespace TQ_QUARVEL {
namespace {

constexpr std::string_view kIntroduction = R"(# Commands

The ids that `VELTRA_GetDevConfig` and `VELTRA_SetDevConfig` take. This page is generated from the library's own
table; [adding-a-record.md](adding-a-record.md) says how.

- **Record** is the struct in the caller's buffer, or "bytes" where the library does not interpret it.
- **Size** is what the caller must pass; of two sizes the first is for one channel and the second for channel -1.
- **Get** and **Set** give the message id. A dash means that no record travels that way: the request is still
  sent, but such a get times out and such a set has no body.
- **Per channel**: one channel is one record, and channel -1 is the array.

| Id | Constant | Name | Record | Size | Get | Set | Per channel |
|---|---|---|---|---|---|---|---|
)";

std::string Code(std::string_view text) { return text.empty() ? "" : "`" + std::string(text) + "`"; }

std::string NameCell(const CommandRow& row) {
  if (row.naming == Naming::kChannelNumber) return "the channel";
  const bool twoNames = row.set && row.set->name != row.get->name;
  return Code(row.get->name) + (twoNames ? ", set: " + Code(row.set->name) : "");
}

std::string RecordCell(const CommandRow& row) {
  if (row.recordType.empty()) return row.get->read || row.set->write ? "bytes" : "none";
  const std::string record = Code(row.recordType) + (row.slots ? " × " + std::to_string(row.slots) : "");
  return row.get->series ? "a count, then " + record : record;
}

std::string SizeCell(const SizeRule& size) {
  const std::string one = std::to_string(size.oneChannel);
  if (size.kind == SizeRule::Kind::kMoreThan) return "more than " + one;
  if (size.kind == SizeRule::Kind::kAtLeast) return size.oneChannel ? one + " or more" : "any";
  return size.oneChannel == size.allChannels ? one : one + " / " + std::to_string(size.allChannels);
}

template <typename Rule, typename Step>
std::string DirectionCell(const CommandRow& row, const std::optional<Rule>& rule, Step Rule::*step) {
  if (rule && row.composite) return "several";
  return rule && (*rule).*step ? std::to_string(static_cast<int>(rule->messageId)) : "-";
}

std::string Reference() {
  std::string page(kIntroduction);
  for (const auto& [command, row] : CommandTable::Instance().Rows()) {
    for (const std::string& cell :
         {std::to_string(command), Code(row.constant), NameCell(row), RecordCell(row), SizeCell(row.size),
          DirectionCell(row, row.get, &GetRule::read), DirectionCell(row, row.set, &SetRule::write),
          std::string(row.perChannel ? "yes" : "")}) {
      page += "| " + cell + " ";
    }
    page += "|\n";
  }
  return page;
}

TEST(CommandReference, ShowsTheTable) {
  const std::string difference =
      sim::ReferencePageDifference(QUARVEL_COMMAND_REFERENCE, Reference(), "CommandReference");
  EXPECT_TRUE(difference.empty()) << difference;
}

}  // namespace
}  // namespace TQ_QUARVEL
