#include "command_cases.h"

namespace e2e {
namespace {

// The handler's first flag is set and its record latch, 128 bytes on, is 11.
std::string EventJson(const std::string& members = "") {
  return "{" + members + (members.empty() ? "" : ", ") + R"("Enable": true, "EventHandler": )" +
         EventHandlerJson() + "}";
}

CommandCase GenericCase(int32_t command, const std::string& name, bool option = true) {
  return {.command = command,
          .name = name,
          .size = 2556,
          .option = option,
          .json = EventJson(),
          .check = Words({{0, {1, 1}}, {132, {11}}})};
}

CommandCase GenericChannelCase(int32_t command, const std::string& name) {
  return {.command = command,
          .name = name,
          .size = 2556,
          .allSize = 163584,
          .shape = Shape::kPerChannel,
          .json = EventJson()};
}

// An event with one word before its handler.
CommandCase InputCase(int32_t command, const std::string& name, const std::string& member, int32_t word,
                      bool option = true) {
  return {.command = command,
          .name = name,
          .size = 2560,
          .allSize = 163840,
          .shape = Shape::kPerChannel,
          .option = option,
          .json = EventJson(member),
          .check = Words({{0, {1, word, 1}}, {136, {11}}})};
}

CommandCase OutputCase(const std::string& json, int32_t type, int32_t status) {
  return {.command = 28,
          .name = "Alarm.AlarmOut",
          .size = 512,
          .shape = Shape::kPerChannel,
          .returned = 8,
          .elementSize = 8,
          .json = json,
          .check = Words({{0, {type, status}}})};
}

std::vector<CommandCase> Cases() {
  return {
      {.command = 24,
       .name = "Detect.MotionDetect",
       .size = 2688,
       .allSize = 172032,
       .shape = Shape::kPerChannel,
       .json = EventJson(R"("Level": 3, "Region": )" +
                         ArrayJson(8, R"("0x0000000#", "0x000000#0", "0xF000000#", "0xABCDEF0#")")),
       .check = Words({{0, {1, 3, 0x1, 0x10}}, {264, {11}}})},
      InputCase(25, "Detect.BlindDetect", R"("Level": 4)", 4),
      InputCase(262, "Alarm.PIR", R"("Level": 5)", 5),
      InputCase(27, "Alarm.LocalAlarm", R"("SensorType": "NC")", 0),
      InputCase(260, "Alarm.Serial", R"("SensorType": "NO")", 1),
      InputCase(157, "Alarm.IPCAlarm", R"("SensorType": "NC")", 0, false),
      GenericChannelCase(26, "Detect.LossDetect"),
      GenericChannelCase(70, "Alarm.NetAlarm"),
      GenericCase(97, "Storage.StorageNotExist"),
      GenericCase(100, "Alarm.NetIPConflict"),
      GenericCase(101, "Alarm.NetAbort"),
      GenericCase(227, "Alarm.LoginFailed", false),
      GenericCase(234, "Consumer.ConsSensorAlarm"),
      OutputCase(R"({"AlarmOutType": "AUTO", "AlarmOutStatus": "CLOSE"})", 0, 1),
      OutputCase(R"({"AlarmOutType": "MANUAL", "AlarmOutStatus": "OPEN"})", 1, 0),
      OutputCase(R"({"AlarmOutType": "CLOSE", "AlarmOutStatus": "CLOSE"})", 2, 1),
      {.command = 98,
       .name = "Storage.StorageLowSpace",
       .size = 2576,
       .json = EventJson(R"("LowerLimit": 10, "RecordTimeEnable": true, "RecordTime": 20,
                            "LowerLimitSpace": 30, "EnableType": 2)"),
       .check = Words({{0, {1, 10}}, {2560, {1, 20, 30, 2}}})},
      {.command = 99,
       .name = "Storage.StorageFailure",
       .size = 2568,
       .json = EventJson(R"("RebootEnable": true, "IsRebooted": 2, "NoBitRateCnt": 3)"),
       .check = Words({{132, {11}}, {2556, {1, 2, 3}}})},
      {.command = 180,
       .name = "Alarm.SpeedAlarm",
       .size = 2560,
       .allSize = 5120,
       .shape = Shape::kPerChannel,
       .option = false,
       .getCount = 2,
       .setCount = 2,
       .json = EventJson(R"("Speed": 120)"),
       .check = Words({{0, {1, 120}}, {136, {11}}})},
      {.command = 276,
       .name = "Alarm.433AlarmDev",
       .size = 83712,
       .option = false,
       .channel = 0,
       .json = ArrayJson(32, EventJson(R"("Channel": #, "DefenceType": 2#, "DevID": "A", "DevName": "B",
                                          "DevType": 3#)")),
       .check = Words({{0, {1, 21, 'A'}}, {24, {'B'}}, {56, {31, 1}}, {192, {11}}})},
  };
}

QUARVEL_COMMAND_CASES(Event, Cases)

using EventTest = ConfigTest;

TEST_F(EventTest, OnlyTheMissingStorageEventIsSetWithoutAnAnswer) {
  recorder.Ignore(1040);
  EXPECT_EQ(Set(97, VELTRA_GenericEventConfig{}, -1, kBriefMs), 1);
  EXPECT_EQ(Set(100, VELTRA_GenericEventConfig{}, -1, kBriefMs), VELTRA_ERROR_TIMEOUT);
}

TEST_F(EventTest, RadioDevicesAreOnChannelZeroAndTheirNamesAreTerminated) {
  const auto list = std::make_unique<VELTRA_ConsumerAlarm433DevList>();
  EXPECT_EQ(Get(276, *list, -1), VELTRA_ERROR_BAD_ARGUMENT);
  EXPECT_EQ(Set(276, *list, 1), VELTRA_ERROR_BAD_ARGUMENT);

  const std::string name(32, 'n');
  name.copy(list->devices[0].devName, name.size());
  ASSERT_EQ(Set(276, *list, 0), 1);
  EXPECT_EQ(NextRequest().Record()[0]["DevName"], name);
  ASSERT_EQ(Get(276, *list, 0), 1);
  EXPECT_EQ(list->devices[0].devName, name.substr(1));
}

}  // namespace
}  // namespace e2e
