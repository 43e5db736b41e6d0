#include "command_cases.h"

namespace e2e {
namespace {

CommandCase CommCase(const std::string& parity, int32_t value) {
  return {
      .command = 22,
      .name = "Uart.Comm",
      .size = 52,
      .allSize = 104,
      .shape = Shape::kPerChannel,
      .oneChannelSet = false,
      .getCount = 2,
      .setCount = 2,
      .json = R"({"ProtocolName": "Console", "PortNo": 3, "Attribute": [9600, ")" + parity + R"(", 8, 1]})",
      .check = Words({{32, {3, 8, 1, value, 9600}}})};
}

const char kPtzJson[] = R"({"ProtocolName": "Dome", "DeviceNo": 3, "NumberInMatrixs": 4, "PortNo": 5,
                            "Attribute": [2400, "Even", 7, 1]})";

std::vector<CommandCase> Cases() {
  return {
      CommCase("None", 0),
      CommCase("Odd", 1),
      CommCase("Even", 2),
      CommCase("Mark", 3),
      CommCase("Space", 4),
      {.command = 21,
       .name = "Uart.PTZ",
       .size = 60,
       .allSize = 3840,
       .shape = Shape::kPerChannel,
       .json = kPtzJson,
       .check = Words({{32, {3, 4, 5, 7, 1, 2, 2400}}})},
      {.command = 85,
       .name = "Uart.RS485",
       .size = 60,
       .allSize = 3840,
       .shape = Shape::kPerChannel,
       .allReturned = 120,
       .getCount = 2,
       .setCount = 2,
       .json = kPtzJson},
      {.command = 175,
       .name = "General.ResumePtzState",
       .size = 3076,
       .shape = Shape::kSuffixed,
       .option = false,
       .json = R"({"Enable": true, "PtzState": )" + ArrayJson(kChannels, R"({
         "TourState": {"Running": true, "LineID": 1#}, "PatternState": {"Running": false, "LineID": 2#},
         "ScanState": {"Running": true, "LineID": 3#}, "PanonState": {"Running": false, "LineID": 4#},
         "PresetState": {"Enable": true, "PresetID": 5#}, "PoweroffState": {"Enable": false, "PresetID": 6#}})") +
               "}",
       .check = Words({{0, {1, 1, 11, 0, 21, 1, 31, 0, 41, 1, 51, 0, 61, 1, 12}}})},
      {.command = 216,
       .name = "General.IdlePTZstate",
       .size = 16,
       .allSize = 1024,
       .shape = Shape::kPerChannel,
       .option = false,
       .getCount = kVideoInputs,
       .json = R"({"bEnable": true, "iTime": 30, "iIdleState": 2, "iId": 7})",
       .check = Words({{0, {1, 30, 2, 7}}})},
      {.command = 248,
       .name = "PTZCtrlMode",
       .size = 4,
       .allSize = 256,
       .shape = Shape::kPerChannel,
       .option = false,
       .getCount = kVideoInputs,
       .json = R"({"PTZCtrlMode": 2})"},
  };
}

QUARVEL_COMMAND_CASES(SerialPort, Cases)

using SerialPortTest = ConfigTest;

TEST_F(SerialPortTest, OldFirmwareHasNoRs485Settings) {
  recorder.Config().SetText("SystemInfo", R"({"BuildTime": "2011-08-03 23:59:59"})");
  loginId = LogIn();
  VELTRA_CONFIG_PTZ port{};
  EXPECT_EQ(Get(85, port, 0), -11001);
  EXPECT_EQ(Set(85, port, 0), -11001);
  VELTRA_CommFunction protocols;
  EXPECT_EQ(Get(86, protocols), -11001);
}

TEST_F(SerialPortTest, StatesToResumeAreReadUnderTheBareNameToo) {
  AnswerWith(1042, R"({"Ret": 100, "General.ResumePtzState": {"Enable": true, "PtzState": )" +
                       ArrayJson(kChannels + 1, R"({"TourState": {"LineID": #}})") + "}}");
  VELTRA_ResumePtzState states;
  ASSERT_EQ(Get(175, states, 2), 1);
  EXPECT_EQ(states.enable, 1);
  EXPECT_EQ(states.ptzState[kChannels - 1].tourState.lineId, 5);
  EXPECT_EQ(states.ptzState[kChannels].tourState.lineId, 0);
}

}  // namespace
}  // namespace e2e
