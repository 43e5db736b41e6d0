#include "command_cases.h"

namespace e2e {
namespace {

CommandCase Information(int32_t command, std::string name, size_t size, std::string json,
                        std::function<void(const void*)> check) {
  return {.command = command,
          .name = std::move(name),
          .size = size,
          .access = Access::kReadOnly,
          .getId = 1020,
          .setId = 1020,
          .json = std::move(json),
          .check = std::move(check)};
}

void CheckSystem(const VELTRA_DeviceInfo& info) {
  EXPECT_STREQ(info.softwareVersion, "V1.22.R03");
  EXPECT_STREQ(info.hardwareVersion, "H1");
  EXPECT_STREQ(info.encryptVersion, "E1");
  EXPECT_EQ(info.buildTime.day, 21);
  EXPECT_STREQ(info.serialNumber, "S1");
  EXPECT_EQ((std::vector{info.videoInChannels, info.videoOutChannels, info.alarmInChannels,
                         info.alarmOutChannels, info.talkInChannels, info.talkOutChannels, info.extraChannels,
                         info.audioInChannels, info.combineSwitch, info.digitalChannels}),
            (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(info.runTime, 0x20u);
  EXPECT_EQ(info.deviceType, VELTRA_DEVICE_HVR);
  EXPECT_STREQ(info.hardware, "B1");
  EXPECT_STREQ(info.updateTime, "today");
  EXPECT_EQ(info.updateType, 0x30u);
}

void CheckStorage(const VELTRA_StorageDeviceInformationAll& storage) {
  EXPECT_EQ(storage.diskCount, 8);
  EXPECT_EQ(storage.disks[7].physicalNo, 8);
  EXPECT_EQ(storage.disks[7].partitionCount, 4);
  const VELTRA_StoragePartition& part = storage.disks[7].partitions[0];
  EXPECT_EQ((std::vector<int64_t>{part.driverType, part.isCurrent, part.totalSpace, part.remainSpace,
                                  part.status, part.logicSerialNo, part.newStartTime.day, part.newEndTime.day,
                                  part.oldStartTime.day, part.oldEndTime.day}),
            (std::vector<int64_t>{2, 1, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_STREQ(part.fsType, "fat");
}

void CheckWorkState(const VELTRA_WorkState& state) {
  EXPECT_EQ(state.channels[4].recording, 1);
  EXPECT_EQ(state.channels[4].bitrate, 500);
  EXPECT_EQ(state.channels[5].bitrate, 0);
  EXPECT_EQ((std::vector<int>{state.videoMotion[0], state.videoMotion[1], state.videoBlind[1],
                              state.videoLoss[2], state.alarmIn[3], state.alarmOut[32]}),
            (std::vector{1, 0, 1, 1, 1, 1}));
}

void CheckAccessPoints(const VELTRA_NetWifiDeviceAll& list) {
  EXPECT_EQ(list.count, 32);
  const VELTRA_WifiAP& point = list.accessPoints[31];
  EXPECT_EQ((std::vector<std::string>{point.ssid, point.netType, point.encryptType, point.auth}),
            (std::vector<std::string>{"net32", "Infra", "AES", "WPA"}));
  EXPECT_EQ(point.rssi, 4);
  EXPECT_EQ(point.channel, 6);
}

void CheckLink(const VELTRA_WifiStatusInfo& link) {
  EXPECT_EQ(link.connectStatus, 2);
  EXPECT_EQ(link.strength, 70);
}

void CheckSummary(const VELTRA_DeviceInformation& device) {
  EXPECT_EQ((std::vector<int64_t>{device.connectionCount, device.hardDiskCount, device.hardDisks[7].isCurrent,
                                  device.hardDisks[7].totalSpace, device.hardDisks[7].remainSpace,
                                  device.recordState[63]}),
            (std::vector<int64_t>{3, 8, 1, 4000000000, 8, 64}));
  EXPECT_STREQ(device.version, "V2");
}

std::vector<CommandCase> Cases() {
  const std::string link = R"({"ConnectStatus": "NoDevice", "Strength": 70})";
  return {
      Information(17, "SystemInfo", 816, R"({"SoftWareVersion": "V1.22.R03", "HardWareVersion": "H1",
          "EncryptVersion": "E1", "BuildTime": "2017-09-21 08:05:00", "SerialNo": "S1", "VideoInChannel": 1,
          "VideoOutChannel": 2, "AlarmInChannel": 3, "AlarmOutChannel": 4, "TalkInChannel": 5,
          "TalkOutChannel": 6, "ExtraChannel": 7, "AudioInChannel": 8, "CombineSwitch": 9, "DigChannel": 10,
          "DeviceRunTime": "0x20", "HardWare": "B1", "UpdataTime": "today", "UpdataType": "0x30"})",
                  Check<VELTRA_DeviceInfo>(CheckSystem)),
      Information(34, "StorageInfo", 5188, ArrayJson(9, R"({"PlysicalNo": #, "PartNumber": 7, "Partition": [{
          "DirverType": 2, "IsCurrent": true, "TotalSpace": "0x3", "RemainSpace": "0x4", "Status": 5,
          "LogicSerialNo": 6, "NewStartTime": "2024-01-07 00:00:00", "NewEndTime": "2024-01-08 00:00:00",
          "OldStartTime": "2024-01-09 00:00:00", "OldEndTime": "2024-01-10 00:00:00", "fsType": "fat"}]})"),
                  Check<VELTRA_StorageDeviceInformationAll>(CheckStorage)),
      Information(55, "WorkState", 1152,
                  R"({"AlarmState": {"VideoMotion": "0x1", "VideoBlind": "0x2",
          "VideoLoss": "0x4", "AlarmIn": "0x8", "AlarmOut": "0x0000000000000001"}, "ChannelState": )" +
                      ArrayJson(6, R"({"Record": true, "Bitrate": #00})") + "}",
                  Check<VELTRA_WorkState>(CheckWorkState)),
      Information(67, "WifiAP", 4484,
                  R"({"Numbers": 40, "WifiAP": )" + ArrayJson(40, R"({"SSID": "net#",
          "RSSI": "verygood", "Channel": 6, "NetType": "Infra", "EncrypType": "AES", "Auth": "WPA"})") +
                      "}",
                  Check<VELTRA_NetWifiDeviceAll>(CheckAccessPoints)),
      Information(147, "GPSStatus", 32, R"({"PositoningStatus": "NoData",
          "Longitude": {"Degree": 120, "Direction": 69}, "Latitude": {"Degree": 30, "Direction": 78}})",
                  Check<VELTRA_GPSStatusInfo>([](const auto& gps) {
                    EXPECT_EQ(gps.positioningStatus, 2);
                    EXPECT_EQ(gps.longitude.degree, 120);
                    EXPECT_EQ(gps.latitude.direction, 78);
                  })),
      Information(148, "WifiStatus", 32, link, Check<VELTRA_WifiStatusInfo>(CheckLink)),
      Information(149, "3GStatus", 32, link, Check<VELTRA_WirelessStatusInfo>(CheckLink)),
      Information(150, "DASStatus", 32, R"({"ConnectStatus": "Off"})",
                  Check<VELTRA_DASStatusInfo>([](const auto& das) { EXPECT_EQ(das.connectStatus, 1); })),
      Information(250, "WifiNVRInfo", 68, R"({"ssid": "nvr", "wifiVersion": "w1", "advance": 3})",
                  Check<VELTRA_WIFINVRINFO>([](const auto& nvr) {
                    EXPECT_STREQ(nvr.ssid, "nvr");
                    EXPECT_STREQ(nvr.wifiVersion, "w1");
                    EXPECT_EQ(nvr.advance, 3);
                  })),
      {.command = 114,
       .name = "Status.NatInfo",
       .size = 260,
       .access = Access::kReadOnly,
       .json = R"({"NatStatus": "Probing", "NaInfoCode": "code"})",
       .check = Check<VELTRA_NatInfo>([](const auto& nat) { EXPECT_STREQ(nat.infoCode, "code"); })},
      {.command = 181,
       .name = "OEMcfg.Correspondent",
       .size = 2216,
       .option = false,
       .json = R"({"BrandInfo": "brand", "RevSpace": "space", "FirmwareVersion": "f1", "HardwareId": "h1",
           "Port": 8899, "Scope": ["first", "second"]})"},
      {.command = 275,
       .name = "DeviceInformation",
       .size = 232,
       .access = Access::kReadOnly,
       .getId = 2088,
       .setId = 0,
       .json = R"({"ConnectNum": 3, "HardDiskNum": 9, "Version": "V2", "RecordState": )" +
               ArrayJson(70, "#") + R"(, "HardDisk": )" +
               ArrayJson(9, R"({"IsCurrent": true, "TotalSpace": 4000000000, "RemainSpace": #})") + "}",
       .check = Check<VELTRA_DeviceInformation>(CheckSummary)},
  };
}

QUARVEL_COMMAND_CASES(Status, Cases)

TEST_F(ConfigTest, LoginFetchesTheInformationAndKeepsTheCallersOwnMembers) {
  Json::Value system = recorder.Config().Get("SystemInfo");
  system["SoftWareVersion"] = "V1.22.R02.0001";
  system["HardWare"] = std::string(64, 'h');
  recorder.Config().Set("SystemInfo", system);
  info = {.hardware = "stale", .statusLanguage = 2, .cloudStatus = "kept", .customer = 77};

  LogIn();
  EXPECT_STREQ(info.serialNumber, "0123456789abcdef");
  EXPECT_EQ(info.audioInChannels, 3) << "old firmware has as many as video inputs";
  EXPECT_STREQ(info.hardware, "") << "a text that does not fit is left out";
  EXPECT_EQ(info.statusLanguage, 2);
  EXPECT_STREQ(info.cloudStatus, "kept");
  EXPECT_EQ(info.customer, 77);
}

TEST_F(ConfigTest, ExportsThatReadOneRecord) {
  recorder.Config().SetText("OEMInfo",
                            R"({"OEMID": 4, "Name": "maker", "Telephone": "555", "Address": "here"})");
  VELTRA_OEMInfo oem;
  ASSERT_TRUE(VELTRA_GetOEMInfo(loginId, &oem));
  EXPECT_EQ(NextRequest().messageId, 1020);
  EXPECT_EQ(oem.oemId, 4);
  EXPECT_EQ((std::vector<std::string>{oem.name, oem.telephone, oem.address}),
            (std::vector<std::string>{"maker", "555", "here"}));

  VELTRA_WorkState state;
  EXPECT_FALSE(VELTRA_GetDVRWorkState(loginId, &state));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_DEVICE_UNKNOWN);
  recorder.Config().SetText("WorkState", R"({"ChannelState": [{"Bitrate": 9}]})");
  ASSERT_TRUE(VELTRA_GetDVRWorkState(loginId, &state));
  EXPECT_EQ(state.channels[0].bitrate, 9);
}

TEST_F(ConfigTest, DeviceInformationHasARetOfItsOwn) {
  VELTRA_DeviceInformation device;
  for (const auto& [body, result] : std::vector<std::pair<std::string, int32_t>>{
           {R"({"Ret": 103, "DeviceInformation": {"Ret": 100}})", 1},
           {R"({"Ret": 100, "DeviceInformation": {"Ret": 107}})", VELTRA_ERROR_NO_RIGHT},
           {R"({"Ret": 103})", VELTRA_ERROR_NOT_PERMITTED},
           {"nonsense", VELTRA_ERROR_BAD_REPLY}}) {
    AnswerWith(2088, body);
    EXPECT_EQ(Get(275, device), result) << body;
  }
}

}  // namespace
}  // namespace e2e
