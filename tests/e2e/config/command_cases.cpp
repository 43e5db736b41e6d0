#include "command_cases.h"

#include <algorithm>
#include <limits>
#include <regex>
#include <set>
#include <sstream>

#include "support/temp_folder.h"

namespace e2e {
namespace {

constexpr int32_t kAll = -1;
constexpr int32_t kWithOption = 300;
constexpr size_t kSlots = 64;

std::vector<CaseList>& Families() {
  static std::vector<CaseList> families;
  return families;
}

// A command that insists on channel 0 has no form for all channels.
std::vector<int32_t> ChannelsOf(const CommandCase& command) {
  return command.channel == 0 ? std::vector{0} : std::vector{command.channel, kAll};
}

bool IsArray(const CommandCase& command, int32_t channel) {
  return command.shape == Shape::kList || (command.shape == Shape::kPerChannel && channel == kAll);
}

size_t SizeOf(const CommandCase& command, int32_t channel) {
  return channel == kAll && command.allSize ? command.allSize : command.size;
}

std::string NameOf(const CommandCase& command, int32_t channel) {
  const bool suffixed = command.shape == Shape::kSuffixed || command.shape == Shape::kPerChannel;
  return suffixed && channel != kAll ? command.name + ".[" + std::to_string(channel) + "]" : command.name;
}

uint16_t GetIdOf(const CommandCase& command) {
  return command.access == Access::kAbility ? uint16_t{sim::kAbilityGet} : command.getId;
}

bool IsRead(const CommandCase& command) {
  return command.access != Access::kWriteOnly && command.access != Access::kByHand;
}

bool IsWritten(const CommandCase& command, int32_t channel) {
  return (command.access == Access::kReadWrite || command.access == Access::kWriteOnly) &&
         (command.oneChannelSet || channel == kAll);
}

Json::Value Parsed(const std::string& text) {
  Json::Value json = sim::ParseJson(text);
  EXPECT_FALSE(json.isNull()) << "not JSON: " << text;
  return json;
}

// An array has one element more than any count, which must not be read.
Json::Value DeviceRecord(const CommandCase& command, int32_t channel) {
  const Json::Value record = Parsed(command.json);
  if (!IsArray(command, channel)) return record;
  Json::Value array;
  for (size_t i = 0; i <= std::max(kChannels, command.getCount); ++i) array.append(record);
  if (command.listMember.empty()) return array;
  Json::Value holder;
  holder[command.listMember] = array;
  return holder;
}

void ExpectSlotsFilled(const CommandCase& command, const std::string& array) {
  const size_t slot = command.elementSize             ? command.elementSize
                      : command.shape == Shape::kList ? command.size / kSlots
                                                      : command.size;
  EXPECT_TRUE(array.substr((command.getCount - 1) * slot, slot) == array.substr(0, slot)) << "too few read";
  EXPECT_EQ(array.find_first_not_of('\0', command.getCount * slot), std::string::npos) << "too many read";
}

// Only the first element of an array is spoiled in turn, which keeps nested arrays small.
void Spoil(Json::Value& json) {
  constexpr size_t kLongText = 700;
  constexpr Json::ArrayIndex kLongArray = 300;
  if (json.isString()) json = json.asString() + std::string(kLongText, 'F');
  if (json.isNumeric()) json = std::numeric_limits<int32_t>::max();
  if (json.isObject()) std::for_each(json.begin(), json.end(), Spoil);
  if (!json.isArray()) return;
  Spoil(json[0]);
  while (json.size() < kLongArray) json.append("more");
}

std::string Trace(const CommandCase& command, int32_t channel) {
  return "command " + std::to_string(command.command) + ", channel " + std::to_string(channel);
}

// Whether the get went out as the case says, which is where the simulator is told to answer it.
bool IsTheCasesGet(const CommandCase& command, const sim::Request& request) {
  if (request.messageId == GetIdOf(command)) return true;
  ADD_FAILURE() << "command " << command.command << " is read with message " << request.messageId
                << ", the case with " << GetIdOf(command) << ": give the case .getId = " << request.messageId
                << ", or .access = Access::kWriteOnly if the get takes no reply";
  return false;
}

// The row that docs/commands.md gives each command id; CommandReference keeps the page true to the table.
std::map<int32_t, std::string> ConstantsOfTheRows() {
  static const std::regex kRow(R"(^\| (\d+) \| `(\w*)` \|)");
  std::map<int32_t, std::string> rows;
  std::istringstream page(sim::LoadFile(QUARVEL_COMMAND_REFERENCE));
  std::smatch row;
  for (std::string line; std::getline(page, line);) {
    if (std::regex_search(line, row, kRow)) rows[std::stoi(row[1])] = row[2];
  }
  return rows;
}

}  // namespace

std::function<void(const void*)> Words(std::map<size_t, std::vector<int32_t>> runs) {
  return [runs = std::move(runs)](const void* record) {
    for (const auto& [offset, expected] : runs) {
      std::vector<int32_t> words(expected.size());
      std::memcpy(words.data(), static_cast<const char*>(record) + offset, words.size() * sizeof(int32_t));
      EXPECT_EQ(words, expected) << "at byte " << offset;
    }
  };
}

std::string ArrayJson(size_t count, const std::string& element) {
  std::string array = "[";
  for (size_t i = 1; i <= count; ++i) {
    for (const char letter : element) array += letter == '#' ? std::to_string(i) : std::string(1, letter);
    if (i < count) array += ", ";
  }
  return array + "]";
}

std::string ScheduleJson() {
  return ArrayJson(7, R"(["1 0#:00:00-24:00:00", "0 01:0#:03-04:05:06", "1 02:00:0#-03:00:00",
                          "0 03:00:00-1#:00:00", "1 04:00:00-05:0#:00", "0 05:00:00-06:00:0#"])");
}

std::string EventHandlerJson() {
  return R"({"RecordMask": "0x00000201000000020000000080000000", "RecordLatch": 11,
    "TourMask": "0x00000002000000000000000000000000", "SnapShotMask": "0x00000004000000000000000000000000",
    "AlarmOutMask": "0x00000008000000000000000000000000", "MatrixMask": "0x00000010000000000000000000000000",
    "EventLatch": 12, "AlarmOutLatch": 13, "RecordEnable": true, "TourEnable": false, "SnapEnable": true,
    "AlarmOutEnable": true, "PtzEnable": false, "TipEnable": false, "MailEnable": true, "MessageEnable": true,
    "BeepEnable": true, "VoiceEnable": false, "FTPEnable": true, "MatrixEnable": false, "LogEnable": true,
    "MsgtoNetEnable": true, "ShowInfo": false, "ShowInfoMask": "0x00000020000000000000000000000000",
    "AlarmInfo": "gate", "ShortMsgEnable": true, "MultimediaMsgEnable": false,
    "PtzLink": )" +
         ArrayJson(64, R"(["Tour", #])") + R"(, "TimeSection": )" + ScheduleJson() + "}";
}

std::string RemoteServerJson() {
  return R"({"Name": "server.example", "Address": "0x0A01A8C0", "Port": 2121, "UserName": "guest",
             "Password": "word", "Anonymity": true})";
}

bool RegisterCases(CaseList cases) {
  Families().push_back(cases);
  return true;
}

void CommandCaseTest::CheckGetRequest(const CommandCase& command, int32_t channel) {
  const size_t size = SizeOf(command, channel);
  for (const size_t wrong : {size - 1, size + 1}) {
    if (command.anySize) break;
    std::string buffer(wrong, '\0');
    EXPECT_EQ(Get(command.command, buffer, channel, 0), VELTRA_ERROR_BAD_ARGUMENT) << "size " << wrong;
    if (command.access == Access::kAbility) continue;
    EXPECT_EQ(Set(command.command, buffer, channel, 0), VELTRA_ERROR_BAD_ARGUMENT) << "size " << wrong;
  }

  std::string buffer(size, '\0');
  ASSERT_EQ(Get(command.command, buffer, channel, 0), 1);
  const sim::Request request = NextRequest();
  IsTheCasesGet(command, request);
  EXPECT_EQ(request.Name(), NameOf(command, channel));
}

// A get that the simulator does not answer would only wait its time out.
bool CommandCaseTest::GetsAnAnswer(const CommandCase& command, int32_t channel) {
  std::string buffer(SizeOf(command, channel), '\0');
  const int32_t result = Get(command.command, buffer, channel, 0);
  EXPECT_EQ(result, 1) << "the get is refused before it is sent";
  return result == 1 && IsTheCasesGet(command, NextRequest());
}

void CommandCaseTest::CheckSetRequest(const CommandCase& command, int32_t channel, bool withOption) {
  const std::string buffer(SizeOf(command, channel), '\0');
  const int32_t result = Set(command.command, buffer, withOption ? channel + kWithOption : channel, 0);
  if (channel != kAll && !command.oneChannelSet) {
    EXPECT_EQ(result, VELTRA_ERROR_BAD_ARGUMENT);
    return;
  }
  ASSERT_TRUE(result == 1 || result == VELTRA_ERROR_TIMEOUT) << result;

  const sim::Request request = NextRequest();
  EXPECT_EQ(request.messageId, command.access == Access::kAbility ? 0 : command.setId);
  if (command.access == Access::kByHand) return;
  if (!IsWritten(command, channel)) {
    EXPECT_EQ(request.body, "");
    return;
  }
  EXPECT_EQ(request.Name(), command.setName.value_or(NameOf(command, channel)));
  const bool option = withOption && command.option && !IsArray(command, channel);
  EXPECT_EQ(request.Json()["opt"], option ? Json::Value(128) : Json::Value());
}

void CommandCaseTest::CheckNamesMessagesAndSizes(CaseList cases) {
  for (const CommandCase& command : cases()) {
    recorder.Ignore(GetIdOf(command));
    recorder.Ignore(command.setId);
    for (const int32_t channel : ChannelsOf(command)) {
      SCOPED_TRACE(Trace(command, channel));
      CheckGetRequest(command, channel);
      CheckSetRequest(command, channel, false);
      if (channel != kAll) CheckSetRequest(command, channel, true);
    }
  }
}

Json::Value CommandCaseTest::SetAndCapture(const CommandCase& command, int32_t channel,
                                           const std::string& record) {
  recorder.Refuse(command.setId, sim::kRetOk);
  const int32_t result = Set(command.command, record, channel);
  EXPECT_EQ(result, 1);
  return result == 1 ? NextRequest().Record() : Json::Value();
}

void CommandCaseTest::CheckRoundTrip(const CommandCase& command, int32_t channel) {
  const bool array = IsArray(command, channel);
  std::string record = command.record;
  if (IsRead(command)) {
    recorder.On(GetIdOf(command), [held = DeviceRecord(command, channel)](const sim::Request& request) {
      request.ReplyRecord(held);
    });
    if (!GetsAnAnswer(command, channel)) return;
    record.assign(SizeOf(command, channel), '?');
    const int32_t result = Get(command.command, record, channel);
    NextRequest();
    ASSERT_EQ(result, 1);
    const size_t stated = array ? command.allReturned : command.returned;
    EXPECT_EQ(returned, stated ? stated : record.size());
    if (array) ExpectSlotsFilled(command, record);
    if (command.check) command.check(std::vector<char>(record.begin(), record.end()).data());
  }
  if (!IsWritten(command, channel)) return;

  const Json::Value expected = Parsed(command.setJson.empty() ? command.json : command.setJson);
  const Json::Value sent = SetAndCapture(command, channel, record);
  if (!array) {
    EXPECT_EQ(sent, expected);
    return;
  }
  const Json::Value& elements = command.listMember.empty() ? sent : sent[command.listMember];
  ASSERT_EQ(elements.size(), command.setCount);
  for (Json::ArrayIndex i = 0; i < std::min(command.getCount, command.setCount); ++i) {
    ASSERT_EQ(elements[i], expected) << "element " << i;
  }
}

void CommandCaseTest::CheckGetThenSet(CaseList cases) {
  for (const CommandCase& command : cases()) {
    if (command.access == Access::kByHand) continue;
    for (const int32_t channel : ChannelsOf(command)) {
      SCOPED_TRACE(Trace(command, channel));
      CheckRoundTrip(command, channel);
    }
  }
}

// An overflow inside the library is the sanitizer's to find; one of the caller's buffer shows in any build.
void CommandCaseTest::CheckHostileRecords(CaseList cases) {
  const std::string guard(4096, 'G');
  for (const CommandCase& command : cases()) {
    const int32_t channel = ChannelsOf(command).back();
    SCOPED_TRACE(Trace(command, channel));
    const size_t size = SizeOf(command, channel);
    if (IsRead(command) && GetsAnAnswer(command, channel)) {
      Json::Value spoiled = DeviceRecord(command, channel);
      Spoil(spoiled);
      recorder.On(GetIdOf(command), [spoiled](const sim::Request& request) { request.ReplyRecord(spoiled); });
      std::string buffer = std::string(size, '?') + guard;
      EXPECT_EQ(
          VELTRA_GetDevConfig(loginId, command.command, channel, buffer.data(), size, &returned, kPatientMs),
          1);
      NextRequest();
      EXPECT_LE(returned, size);
      EXPECT_TRUE(buffer.ends_with(guard));
    }
    if (IsWritten(command, channel)) {
      EXPECT_FALSE(SetAndCapture(command, channel, std::string(size, 'x')).isNull());
    }
  }
}

// A command without a row goes out as message 0, whatever its size.
TEST_F(CommandCaseTest, EveryCommandHasACase) {
  // These have tests of their own: several requests, a channel for a name, or a call of their own.
  std::set<int32_t> covered = {1, 18, 93, 169, 189, 190, 230};
  for (const CaseList cases : Families()) {
    for (const CommandCase& command : cases()) covered.insert(command.command);
  }
  const std::map<int32_t, std::string> rows = ConstantsOfTheRows();
  ASSERT_FALSE(rows.empty()) << "docs/commands.md lists no rows";
  for (const auto& [command, constant] : rows) {
    EXPECT_TRUE(covered.contains(command))
        << "command " << command << " (" << constant << ") has a row but no case: add a CommandCase for it "
        << "to its family's file in tests/e2e/config";
  }
  for (const int32_t command : covered) {
    EXPECT_TRUE(rows.contains(command)) << "command " << command << " has a case but no row";
  }

  recorder.Ignore(0);
  for (int32_t command = 0; command <= rows.rbegin()->first + 1; ++command) {
    if (rows.contains(command)) continue;
    const std::string lacking =
        "docs/commands.md lacks a row of command " + std::to_string(command) +
        ". Renew it: QUARVEL_UPDATE_DOCS=1 ctest --preset release -R CommandReference";
    char byte = 0;
    const int32_t result = Get(command, byte, kAll, 0);
    if (result != 1) {
      ADD_FAILURE() << "one byte is refused with " << result << ": " << lacking;
      continue;
    }
    const sim::Request request = NextRequest();
    EXPECT_EQ(request.messageId, 0) << lacking;
    EXPECT_EQ(request.body, "{ \"Name\" : \"\", \"SessionID\" : \"0x0000002A\" }\n");
  }
}

}  // namespace e2e
