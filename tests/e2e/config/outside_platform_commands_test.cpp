#include "command_cases.h"

namespace e2e {
namespace {

std::string AlarmCentreJson() {
  return R"({"UserInfo": {"UserName": "name", "UserAddr": "street", "UserAttr": "shop", "BelongUnit": "owner",
                          "BelongUnitPhone": "201", "PoliceUnit": "police", "PoliceUnitAddr": "square",
                          "PoliceUnitPhone": "202", "FTP": "ftp", "EMail": "mail", "PoliceIP": "0x0A01A8C0",
                          "HttpPort": 81, "PolicePhone": )" +
         ArrayJson(4, R"({"PolicePhone": "30#"})") + R"(, "PolOrCenPhone": )" +
         ArrayJson(2, R"({"PolOrCenPhone": "40#"})") +
         R"(}, "DevInfo": {"ProbeNum1": 1, "ProbeNum2": 2, "ProbeType": 3, "GuardType": -4, "AlarmTime": 500,
                           "GuardArea": 600, "RemConAddr": )" +
         ArrayJson(4, "[#, 1#, 2#, -3#]") + R"(, "LinDevAddr": )" + ArrayJson(6, "[4#, 5#, 6#, -7#]") +
         R"(, "ProbeAddr": )" + ArrayJson(10, "[-#, 1#, 0, #]") + R"(, "GuardTime": )" +
         ArrayJson(3, R"({"GuardTime": "0#:00:00"})") + R"(}, "LinkInfo": )" +
         ArrayJson(10, R"({"Link": [{"LinkType": #}, {"LinkType": 22}, {"LinkType": 23}, {"LinkType": 24},
                                    {"LinkType": 25}, {"LinkType": 26}, {"LinkType": -#}]})") +
         "}";
}

std::vector<CommandCase> Cases() {
  return {
      {.command = 71,
       .name = "NetPlat.MegaNet",
       .size = 120,
       .option = false,
       .json = R"({"Enable": false, "NetMEnable": true, "ServerIP": "0x0A01A8C0", "ServerPort": 81,
                   "DeviceId": "id", "UserName": "user", "Passwd": "secret", "MaxCon": 4, "VideoPort": 82,
                   "AudioPort": 83, "MsgPort": 84, "UpdatePort": 85})"},
      {.command = 72,
       .name = "NetPlat.XinWang",
       .size = 80,
       .json = R"({"Enable": true, "SyncTime": false, "SubStream": true, "ServerIP": "0x0A01A8C0",
                   "ServerPort": 81, "DownLoadPort": 82, "Passwd": "secret", "SID": "station"})"},
      {.command = 73,
       .name = "NetPlat.ShiSou",
       .size = 336,
       .json = R"({"Enable": true, "SID": "station", "Server": )" + RemoteServerJson() + "}"},
      {.command = 74,
       .name = "NetPlat.Lintora",
       .size = 336,
       .json = R"({"Enable": false, "CorpEnable": true, "DeviceName": "yard", "Server": )" +
               RemoteServerJson() + "}"},
      {.command = 130,
       .name = "NetPlat.KaiNeng",
       .size = 872,
       .json = AlarmCentreJson(),
       .check = Check<VELTRA_NetPlatKaiNengConfig>([](const auto& record) {
         EXPECT_STREQ(record.userInfo.policePhone[3], "304");
         EXPECT_EQ(record.devInfo.linkedDeviceAddr[5][1], 56);
         EXPECT_EQ(record.linkInfo.linkType[9][6], -10);
       })},
  };
}

QUARVEL_COMMAND_CASES(OutsidePlatform, Cases)

}  // namespace
}  // namespace e2e
