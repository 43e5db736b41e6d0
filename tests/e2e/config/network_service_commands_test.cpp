#include "command_cases.h"

namespace e2e {
namespace {

CommandCase PosCase(const std::string& names, int32_t layout, int32_t protocol, int32_t encoding) {
  return {.command = 170,
          .name = "NetWork.Pos",
          .size = 104,
          .allSize = 3328,
          .shape = Shape::kPerChannel,
          .option = false,
          .json = R"({"Enable": true, "Port": 81, "SnapEnable": false, "StartLine": 2, "KeyWordEnable": true,
                   "SearchWrod": ["a", "b", "c", "d"], "HideTime": 30, )" +
                  names + "}",
          .check = Check<VELTRA_NetPosConfig>([=](const auto& record) {
            EXPECT_EQ(record.devType, layout);
            EXPECT_EQ(record.protocol, protocol);
            EXPECT_EQ(record.wordEncodeType, encoding);
          })};
}

std::string CloudAccountJson(size_t mainChannels) {
  return R"({"Enable": true, "APIKey": "api", "SecretKey": "secret", "AuthorizationCode": "code",
             "accessToken": "access", "refreshToken": "refresh", "deviceID": "device", "userCode": "user",
             "qrcodeUrl": "url", "streamID": "stream", "describe": "words", "state": 2,
             "refreshTime": "2017-09-21 08:05:09", "recordFileMode": 3, "recordFileSize": 4,
             "recordFileTime": 5, "channelExtra": [-1, -2, -3, -4, -5], "channelMain": )" +
         ArrayJson(mainChannels, "#") + "}";
}

std::vector<CommandCase> Cases() {
  return {
      {.command = 107,
       .name = "NetWork.NetOrder",
       .size = 64,
       .json = R"({"Enable": true, "NetCount": 2, "NetOrder": )" +
               ArrayJson(3, R"({"NetType": #, "NetOrder": 1#})") + "}"},
      {.command = 122,
       .name = "NetWork.Nat",
       .size = 84,
       .json = R"({"NatEnable": true, "VistrelMTU": 1280, "Addr": "host", "Port": 8765,
                   "DnsServer1": "0x0A01A8C0", "DnsServer2": "0x0B01A8C0"})"},
      {.command = 126,
       .name = "NetWork.VPN",
       .size = 208,
       .json = R"({"Enable": true, "ServiceIp": "0x0A01A8C0", "UserName": "user", "Password": "secret",
                   "addr": "0x0B01A8C0", "ServerName": "host", "port": 1723})"},
      {.command = 159,
       .name = "NetWork.BaiduCloud",
       .size = 1972,
       .option = false,
       .json = CloudAccountJson(70),
       .setJson = CloudAccountJson(kChannels),
       .check = Check<int32_t[493]>([](const auto& words) {
         EXPECT_EQ(words[330], 1) << "channelMain comes first";
         EXPECT_EQ(words[393], 64);
         EXPECT_EQ(words[394], -1);
       })},
      PosCase(R"("Devtype": "ManyLines", "Protocol": "UDP", "WordEncodeType": "GB2312")", 0, 1, 0),
      PosCase(R"("Devtype": "OneLine", "Protocol": "TCP", "WordEncodeType": "Unicode")", 1, 0, 1),
      PosCase(R"("Devtype": "OneLine", "Protocol": "TCP", "WordEncodeType": "UTF-8")", 1, 0, 2),
      {.command = 182,
       .name = "OPSetOSDInfo",
       .size = 1040,
       .access = Access::kWriteOnly,
       .getId = 1654,
       .setId = 1654,
       .option = false,
       .json = R"({"Index": 1, "xPosition": 20, "yPosition": 30, "Channel": 4, "String": "Gate"})",
       .record = RecordOf<VELTRA_OSDInfo>([](auto& record) {
         record = {1, 20, 30, 4, "Gate"};
       })},
      {.command = 215,
       .name = "NetWork.CloudStorage",
       .size = 1188,
       .allSize = 76032,
       .shape = Shape::kPerChannel,
       .option = false,
       .getCount = kVideoInputs,
       .json = R"({"EnableMsk": 3, "StreamType": 1, "AlarmRecTypeMsk": 6, "TimeSection": )" + ScheduleJson() +
               "}"},
      {.command = 231,
       .name = "NetWork.IPv6",
       .size = 168,
       .option = false,
       .json = R"({"Enable": true, "LocalLinkAddress": "fe80::1", "Address": "fd00::2", "Gateway": "fd00::3",
                   "Prefix": 64})"},
      {.command = 233,
       .name = "NetWork.OnlineUpgrade",
       .size = 80,
       .option = false,
       .json = R"({"Enable": 2, "ServerAddr": "host", "ServerPort": 81, "AutoCheck": 3, "AutoUpgradeImp": 4,
                   "IgnoreAllVersion": 5, "IgnoreCurVersion": 6, "IgnoreCurTime": "0x5A0B1C2D",
                   "JustImpVersion": -7})"},
      {.command = 251,
       .name = "NetWork.RTMP",
       .size = 261,
       .option = false,
       .json = R"({"Enable": true, "Directory": "rtmp://host/live"})"},
      {.command = 266,
       .name = "NetWork.DDNSADDR",
       .size = 44,
       .access = Access::kReadOnly,
       .setId = 1042,
       .json = R"({"IP": "10.0.0.7", "State": 2, "resv": "spare"})",
       .check = Check<VELTRA_NetDDNSInConfig>([](const auto& record) {
         EXPECT_STREQ(record.ip, "10.0.0.7");
         EXPECT_EQ(record.state, 2);
         EXPECT_STREQ(record.resv, "spare");
       })},
      {.command = 274,
       .name = "NetWork.IPAdaptive",
       .size = 1,
       .option = false,
       .json = R"({"IPAdaptive": true})"},
  };
}

QUARVEL_COMMAND_CASES(NetworkService, Cases)

using NetworkServiceTest = ConfigTest;

TEST_F(NetworkServiceTest, TheCountOfNetworksEndsWithItsArray) {
  recorder.Config().SetText("NetWork.NetOrder", R"({"NetCount": 4})");
  VELTRA_NetOrderConfig order;
  ASSERT_EQ(Get(107, order), 1);
  EXPECT_EQ(order.netCount, 3);
}

}  // namespace
}  // namespace e2e
