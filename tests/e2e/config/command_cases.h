// The table that says, independently of the library, how each command looks on the wire. Each family's file
// lists its cases and hands them to QUARVEL_COMMAND_CASES, which makes three tests of them:
//
//   NamesMessagesAndSizes  what is sent for a get and a set, which sizes are refused, which are returned
//   GetThenSet             the record is read from `json`, and setting it sends that JSON back
//   HostileRecords         with overlong texts and arrays and huge counts, either way, nothing overflows
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_fixture.h"

namespace e2e {

enum class Access {
  kReadWrite,
  kReadOnly,   // A set has no body.
  kWriteOnly,  // A get takes no reply; the set of `record` sends `json`.
  kAbility,    // Read with 1360; a set is that of an unknown command.
  kByHand,     // Only names, message ids and sizes are checked; a test of its own does the rest.
};

enum class Shape {
  kWhole,       // `json` is the record.
  kSuffixed,    // The same, under a name with a channel suffix.
  kPerChannel,  // `json` is one channel's record; all channels are an array of copies.
  kList,        // Always such an array, under the bare name.
};

// Only `command`, `name` and `size` are always needed. Designators must come in this order.
struct CommandCase {
  int32_t command;
  std::string name;
  size_t size;         // That the caller passes; for kPerChannel, with one channel.
  size_t allSize = 0;  // With channel -1, where it differs.
  Access access = Access::kReadWrite;
  Shape shape = Shape::kWhole;

  uint16_t getId = 1042;  // kAbility implies 1360.
  uint16_t setId = 1040;
  std::optional<std::string> setName;  // Where the set has another name, or drops the suffix.
  bool option = true;                  // The set of one record with 300 + channel carries "opt".
  bool anySize = false;                // `size` is merely one that is accepted.
  size_t returned = 0;                 // For one record, where it is not `size`.
  size_t allReturned = 0;              // For an array, where it is not the caller's size.
  int32_t channel = 1;                 // The one channel that is asked for.
  bool oneChannelSet = true;           // False: the set of one channel is refused.

  size_t getCount = kChannels;  // Elements of an array that are read, and that are written.
  size_t setCount = kChannels;
  size_t elementSize = 0;  // Of an array's slots, where that is not `size`, or for kList `size` / 64.
  std::string listMember;  // The key under which the array lies, if any.

  std::string json;
  std::string setJson;  // What the set sends, where that is not `json`.
  std::string record;   // For kWriteOnly; see RecordOf.
  // Looks at the record that a get delivered, or at the first of an array; see Check.
  std::function<void(const void*)> check;
};

// .record = RecordOf<VELTRA_X>([](auto& record) { record.port = 80; })
template <typename Record, typename Fill>
std::string RecordOf(Fill fill) {
  std::string bytes(sizeof(Record), '\0');
  const auto record = std::make_unique<Record>();
  fill(*record);
  std::memcpy(bytes.data(), record.get(), sizeof(Record));
  return bytes;
}

// .check = Check<VELTRA_X>([](const auto& record) { EXPECT_EQ(record.port, 80); })
template <typename Record, typename Look>
std::function<void(const void*)> Check(Look look) {
  return [look](const void* record) { look(*static_cast<const Record*>(record)); };
}

// .check = Words({{0, {1, 80}}}): the 32-bit words at these byte offsets, whatever the struct declares.
std::function<void(const void*)> Words(std::map<size_t, std::vector<int32_t>> runs);

// JSON texts from which cases are put together.

// An array of `count` elements, in each of which "#" stands for its index plus one.
std::string ArrayJson(size_t count, const std::string& element);
// A whole "TimeSection" grid, an "EventHandler" and a "Server".
std::string ScheduleJson();
std::string EventHandlerJson();
std::string RemoteServerJson();

using CaseList = std::vector<CommandCase> (*)();
bool RegisterCases(CaseList cases);

class CommandCaseTest : public ConfigTest {
 protected:
  void CheckNamesMessagesAndSizes(CaseList cases);
  void CheckGetThenSet(CaseList cases);
  void CheckHostileRecords(CaseList cases);

 private:
  void CheckGetRequest(const CommandCase& command, int32_t channel);
  bool GetsAnAnswer(const CommandCase& command, int32_t channel);
  void CheckSetRequest(const CommandCase& command, int32_t channel, bool withOption);
  void CheckRoundTrip(const CommandCase& command, int32_t channel);
  // The record that the set sent.
  Json::Value SetAndCapture(const CommandCase& command, int32_t channel, const std::string& record);
};

}  // namespace e2e

// `cases` is a function that returns the family's std::vector<CommandCase>.
#define QUARVEL_COMMAND_CASES(Family, cases)                                             \
  [[maybe_unused]] const bool k##Family##Registered = ::e2e::RegisterCases(cases);       \
  using Family##Commands = ::e2e::CommandCaseTest;                                       \
  TEST_F(Family##Commands, NamesMessagesAndSizes) { CheckNamesMessagesAndSizes(cases); } \
  TEST_F(Family##Commands, GetThenSet) { CheckGetThenSet(cases); }                       \
  TEST_F(Family##Commands, HostileRecords) { CheckHostileRecords(cases); }
