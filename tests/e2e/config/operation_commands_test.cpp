#include "command_cases.h"

namespace e2e {
namespace {

constexpr VELTRA_SystemTime kTime{.year = 2024, .month = 5, .day = 6, .hour = 7, .minute = 8, .second = 9};

CommandCase Sent(int32_t command, std::string name, uint16_t id, bool option, std::string record,
                 std::string json) {
  return {.command = command,
          .name = std::move(name),
          .size = record.size(),
          .access = Access::kWriteOnly,
          .getId = id,
          .setId = id,
          .option = option,
          .json = std::move(json),
          .record = std::move(record)};
}

std::vector<CommandCase> Cases() {
  const std::string timeJson = R"("2024-05-06 07:08:09")";
  const std::string time = RecordOf<VELTRA_SystemTime>([](auto& record) { record = kTime; });
  return {
      {.command = 45,
       .name = "OPTimeQuery",
       .size = 32,
       .getId = 1452,
       .setId = 1450,
       .setName = "OPTimeSetting",
       .json = timeJson},
      {.command = 264,
       .name = "OPTimeQuery",
       .size = 32,
       .getId = 1452,
       .setId = 1450,
       .setName = "OPTimeSettingNewWay",
       .json = timeJson},
      Sent(87, "OPTimeSettingNoRTC", 1590, true, time, timeJson),
      Sent(244, "OPUTCTimeSetting", 1450, false, time, timeJson),
      Sent(265, "OPUTCTimeSettingNewWay", 1450, false, time, timeJson),
      Sent(33, "OPDefaultConfig", 1450, true, std::string("\0\0\0\1\0\0\0\0\0\0\1", 11),
           R"({"General": false, "Encode": false, "Record": false, "NetServer": true, "NetCommon": false,
               "Alarm": false, "CommPtz": false, "Account": false, "Preview": false, "CameraPARAM": false,
               "Factory": true})"),
      Sent(225, "OPLogoSetting", 1450, true, "\1" + std::string(35, '\0'), R"({"Enable": 1})"),
      Sent(235, "OPSplitControl", 2020, false, std::string("\2\0\0\0\3", 5) + std::string(11, '\0'),
           R"({"SplitChannel": 2, "SplitWinType": 3})"),
      {.command = 29,
       .name = "OPStorageManager",
       .size = 32,
       .getId = 1460,
       .setId = 1460,
       .json = R"({"Action": "SetType", "SerialNo": 1, "PartNo": 2, "Type": "Events"})"},
      {.command = 61,
       .name = "OPSystemUpgrade",
       .size = 264,
       .access = Access::kReadOnly,
       .getId = 1525,
       .setId = 1525,
       .json = R"({"Serial": "s", "Vendor": "v", "LogoArea": {"Begin": "0x10", "End": "0x20"}})",
       .check = Check<VELTRA_UpgradeInfo>([](const auto& record) { EXPECT_EQ(record.logoAreaEnd, 0x20u); })},
      {.command = 192,
       .name = "OPVersionList",
       .size = 2884,
       .access = Access::kReadOnly,
       .getId = 2000,
       .setId = 2000,
       .json = ArrayJson(3, R"({"VersionName": "v#", "VersionDate": "2024-01-0#", "Length": #})"),
       .check = Check<VELTRA_CloudUpgradeVersionList>([](const auto& list) { EXPECT_EQ(list.count, 3); })},
  };
}

QUARVEL_COMMAND_CASES(Operation, Cases)

class SystemCommands : public ConfigTest {
 protected:
  void ExpectSent(uint16_t messageId, const std::string& name, const std::string& record) {
    const sim::Request request = NextRequest();
    EXPECT_EQ(request.messageId, messageId);
    EXPECT_EQ(request.body, R"({ "Name" : ")" + name + R"(", ")" + name + R"(" : )" + record +
                                ", \"SessionID\" : \"0x2a\" }\n");
  }

  static void ExpectBadArgument(VELTRA_BOOL result) {
    EXPECT_FALSE(result);
    EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_BAD_ARGUMENT);
  }
};

TEST_F(SystemCommands, EachSendsItsOperation) {
  uint32_t type = 0;
  for (const std::string action : {"Reboot", "RemoveAll", "ShutDown", "LogOn", "LogOff"}) {
    EXPECT_TRUE(VELTRA_ControlDVR(loginId, type, kPatientMs));
    ExpectSent(1450, type == 0 || type == 2 ? "OPMachine" : "OPLogManager",
               R"({ "Action" : ")" + action + R"(" })");
    ++type;
  }

  const VELTRA_NetKeyBoardData key{VELTRA_KEY_MENU, VELTRA_KEY_STATUS_UP};
  EXPECT_TRUE(VELTRA_ClickKey(loginId, &key));
  ExpectSent(1550, "OPNetKeyboard", R"({ "Status" : "KeyUp", "Value" : "Menu" })");

  const VELTRA_NetAlarmInfo alarm{2, 1};
  EXPECT_TRUE(VELTRA_SendNetAlarmMsg(loginId, &alarm));
  ExpectSent(1506, "OPNetAlarm", R"({ "Event" : 2, "State" : 1 })");

  const VELTRA_StorageDeviceControl disk{.action = VELTRA_STORAGE_RECOVER, .serialNo = 1};
  EXPECT_EQ(VELTRA_StorageManage(loginId, &disk), 1);
  ExpectSent(1460, "OPStorageManager", R"({ "Action" : "Recover", "PartNo" : 0, "SerialNo" : 1 })");

  const VELTRA_FileControlRequest file{VELTRA_FILE_DELETE, "/a.h264"};
  EXPECT_TRUE(VELTRA_ControlFile(loginId, &file, kPatientMs));
  ExpectSent(1642, "OPNetFileContral", R"({ "Path" : "/a.h264", "iAction" : "FileDelet" })");

  EXPECT_TRUE(VELTRA_SetSystemDateTime(loginId, &kTime, 0));
  ExpectSent(1450, "OPTimeSetting", R"("2024-05-06 07:08:09")");
  EXPECT_TRUE(VELTRA_SetSystemDateTime(loginId, &kTime, 1));
  ExpectSent(1450, "OPTimeSettingNewWay", R"("2024-05-06 07:08:09")");

  recorder.Refuse(1460, 107);
  EXPECT_EQ(VELTRA_StorageManage(loginId, &disk), VELTRA_ERROR_NO_RIGHT);
}

TEST_F(SystemCommands, WhatCouldDestroyTheWrongThingIsNotSent) {
  ExpectBadArgument(VELTRA_ControlDVR(loginId, 5, kPatientMs));
  ExpectBadArgument(VELTRA_ClickKey(loginId, nullptr));
  for (const int32_t action : {-1, 4}) {
    const VELTRA_StorageDeviceControl disk{.action = action};
    EXPECT_EQ(VELTRA_StorageManage(loginId, &disk), VELTRA_ERROR_BAD_ARGUMENT);
    const VELTRA_FileControlRequest file{action, "/"};
    ExpectBadArgument(VELTRA_ControlFile(loginId, &file, kPatientMs));
  }
  VELTRA_FileControlRequest unterminated{};
  std::memset(unterminated.path, 'a', sizeof unterminated.path);
  ExpectBadArgument(VELTRA_ControlFile(loginId, &unterminated, kPatientMs));

  EXPECT_TRUE(VELTRA_ControlDVR(loginId, VELTRA_CONTROL_LOG_ON, kPatientMs));
  EXPECT_EQ(NextRequest().Action(), "LogOn");
}

TEST_F(SystemCommands, TheCloudVersionIsAskedWithARecord) {
  AnswerWith(2016, R"({"Ret": 100, "OPVersionRep": {"FileName": "new.bin", "FileSize": 9}})");
  const VELTRA_CloudVersionQuery query{"uuid", "dev", "1.0", "English", 1, 2, -1};
  VELTRA_CloudVersionInfo answer;
  ASSERT_EQ(VELTRA_GetUpgradeVersion(loginId, &query, &answer, sizeof answer, &returned, kPatientMs), 1);
  ExpectSent(2016, "OPVersionReq",
             R"({ "CurVersion" : "1.0", "DevID" : "dev", "DevType" : 1, "Expect" : 2, )"
             R"("Language" : "English", "Manual" : -1, "UUID" : "uuid" })");
  EXPECT_STREQ(answer.fileName, "new.bin");
  EXPECT_EQ(returned, 696u);

  EXPECT_EQ(Get(230, answer), VELTRA_ERROR_BAD_ARGUMENT);
}

}  // namespace
}  // namespace e2e
