#include "command_cases.h"

namespace e2e {
namespace {

std::string RemoteDeviceJson(const std::string& protocol, const std::string& type,
                             const std::string& stream) {
  return R"({"Enable": true, "UserName": "user", "PassWord": "secret", "IPAddress": "camera.lan", "Port": 34567,
             "Channel": 2, "Interval": 10, "ConfName": "Gate", "MainRtspUrl": "rtsp://main",
             "SubRtspUrl": "rtsp://sub", "Protocol": ")" +
         protocol + R"(", "DevType": ")" + type + R"(", "StreamType": ")" + stream + R"("})";
}

// Its devices use every name of the three enumerations.
std::string DigitalChannelJson() {
  return R"({"Enable": true, "ConnType": "SINGLE", "TourIntv": 15, "SingleConnId": "0x0000001A",
             "EnCheckTime": false, "SynchResolution": true, "Decoder": [)" +
         RemoteDeviceJson("TCP", "IPC", "MAIN") + "," + RemoteDeviceJson("ONVIF", "DVR", "2END") + "," +
         RemoteDeviceJson("MAC", "HVR", "3IRD") + "," + RemoteDeviceJson("NAT", "POEIPC", "4RTH") + "," +
         RemoteDeviceJson("DAHUA", "RTSP", "JPEG") + "," + RemoteDeviceJson("RTSP", "IPC", "MAIN") + "," +
         RemoteDeviceJson("TCP-ipv6", "IPC", "MAIN") + "," + RemoteDeviceJson("ALL", "IPC", "MAIN") + "," +
         RemoteDeviceJson("ONVIF-Default", "IPC", "MAIN") + "]}";
}

void CheckDigitalChannel(const VELTRA_NetDecorderConfig_V3& record) {
  ASSERT_EQ(record.decoderCount, 9);
  EXPECT_EQ(record.connType, 0);
  EXPECT_EQ(record.singleConnId, 26u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(record.decoder[i].protocol, i);
  EXPECT_EQ(record.decoder[8].protocol, 128);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(record.decoder[i].devType, i);
  EXPECT_EQ(record.decoder[4].devType, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(record.decoder[i].streamType, i);
}

// The counts are 1 to 21 and -1 to -21 in the order of their bytes.
std::string ModeJson(std::initializer_list<const char*> kinds) {
  std::string members;
  int count = 0;
  for (const char* kind : kinds) {
    const std::string number = std::to_string(++count);
    members += std::string(",\"DigitalCap") + kind + "\":" + number + ",\"AnalogCap" + kind + "\":-" + number;
  }
  return "{" + members.substr(1) + "}";
}

std::string ChannelModeJson() {
  return ModeJson({"D1",      "960H",    "720P",  "1080P", "CIF",      "HD1",   "Play",
                   "DigiTal", "960PChn", "3MChn", "5MChn", "WUXGAChn", "1080N", "4M",
                   "720N",    "WSVGA",   "4K",    "3M_N",  "4M_N",     "5M_N",  "4K_N"});
}

std::string HvrCapJson() {
  return ModeJson({"D1Chn",      "960HChn",  "720PChn", "1080PChn", "CIFChn",   "HD1Chn",   "PlayChn",
                   "DigiTalChn", "960PChn",  "3MChn",   "5MChn",    "WUXGAChn", "1080NChn", "4MChn",
                   "720NChn",    "WSVGAChn", "4KChn",   "3M_NChn",  "4M_NChn",  "5M_NChn",  "4K_NChn"});
}

void CheckMode(const VELTRA_ChnsModeCaps& mode) {
  const auto* bytes = reinterpret_cast<const int8_t*>(&mode);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(bytes[i], i + 1);
    EXPECT_EQ(bytes[32 + i], -i - 1);
  }
}

void CheckChannelModes(const VELTRA_NetDecorderChnModeConfig& record) {
  EXPECT_EQ(record.totalChnsModeNum, 7);
  CheckMode(record.totalChnsMode[31]);
}

CommandCase TimeSyncCase(const std::string& mode, int32_t value) {
  return {.command = 168,
          .name = "NetWork.DigTimeSyn",
          .size = 256,
          .shape = Shape::kList,
          .getCount = kDigitalChannels,
          .json = R"({"TimeSyn": ")" + mode + R"("})",
          .check = Words({{0, {value}}})};
}

VELTRA_IPSetCfg AddressChange(int32_t encryptType) {
  return {.channel = 3,
          .devType = 3,
          .netCfg = {"cam", 0x0A01A8C0, 0x00FFFFFF, 0x0101A8C0, 80, 34567, 8443, 34568, 10, 1, 4096, 2, 1,
                     "00:12:34"},
          .loginCfg = {"admin", "secret", encryptType}};
}

CommandCase AddressChangeCase(int32_t encryptType, const std::string& sentPassword) {
  return {.command = 161,
          .name = "OPDIGSetIP",
          .size = 220,
          .access = Access::kWriteOnly,
          .getId = 1652,
          .setId = 1652,
          .option = false,
          .json = R"({"Channel": 3, "devtype": "POEIPC",
                   "Netcfg": {"HostName": "cam", "HostIP": "0x0A01A8C0", "Submask": "0x00FFFFFF",
                              "GateWay": "0x0101A8C0", "HttpPort": 80, "TCPPort": 34567, "SSLPort": 8443,
                              "UDPPort": 34568, "TCPMaxConn": 10, "MonMode": "UDP", "MaxBps": 4096,
                              "TransferPlan": "Fluency", "UseHSDownLoad": true, "MAC": "00:12:34"},
                   "LoginCfg": {"UserName": "admin", "Password": ")" +
                  sentPassword + R"(", "EncryptType": )" + std::to_string(encryptType) + "}}",
          .record = RecordOf<VELTRA_IPSetCfg>([=](auto& record) { record = AddressChange(encryptType); })};
}

std::vector<CommandCase> Cases() {
  return {
      {.command = 62,
       .name = "NetWork.RemoteDevice",
       .size = 13568,
       .shape = Shape::kList,
       .json = R"({"Enable": true, "UserName": "user", "PassWord": "secret", "IPAddress": "10.0.0.7",
                   "Protocol": "TCP", "Port": 34567, "Channel": 2, "Interval": 10})"},
      {.command = 79,
       .name = "NetWork.RemoteDeviceV3",
       .size = 19356,
       .allSize = 1238784,
       .shape = Shape::kPerChannel,
       .getCount = kDigitalChannels,
       .json = DigitalChannelJson(),
       .check = Check<VELTRA_NetDecorderConfig_V3>(CheckDigitalChannel)},
      {.command = 102,
       .name = "NetWork.ChnStatus",
       .size = 13696,
       .access = Access::kReadOnly,
       .shape = Shape::kList,
       .setId = 0,
       .getCount = kDigitalChannels,
       .json = R"({"ChnName": "Gate", "MaxRes": "1080P", "CurRes": "D1", "Status": "Connected"})",
       .check = Check<VELTRA_NetDecorderChnStatus>([](const auto& record) {
         EXPECT_STREQ(record.chnName, "Gate");
         EXPECT_STREQ(record.maxRes, "1080P");
         EXPECT_STREQ(record.curRes, "D1");
         EXPECT_STREQ(record.status, "Connected");
       })},
      {.command = 103,
       .name = "NetWork.ChnMode",
       .size = 2056,
       .json = R"({"TotalChnsModeNum": 7, "CurChnsMode": 4, "TotalChnsMode": )" +
               ArrayJson(32, ChannelModeJson()) + "}",
       .check = Check<VELTRA_NetDecorderChnModeConfig>(CheckChannelModes)},
      {.command = 119,
       .name = "NetWork.DigManagerShow",
       .size = 4,
       .json = R"({"DigManagerShow": "ShowNone"})"},
      {.command = 129,
       .name = "NetLocalSearch",
       .size = 102404,
       .access = Access::kReadOnly,
       .setId = 0,
       .json = ArrayJson(300, R"({"HostName": "cam#", "TCPPort": #})"),
       .check = Check<VELTRA_NetLocalSearch>([](const auto& record) {
         EXPECT_EQ(record.count, 256);
         EXPECT_STREQ(record.devices[0].hostName, "cam1");
         EXPECT_EQ(record.devices[255].tcpPort, 256);
       })},
      {.command = 141,
       .name = "Ability.DigitalReal",
       .size = 2088,
       .json = R"({"nHVRCap": 6, "curMode": 2, "Hide": )" + ArrayJson(32, "true") + R"(, "HVRCap": )" +
               ArrayJson(32, HvrCapJson()) + "}",
       .check = Check<VELTRA_DigitalRealAbility>([](const auto& record) {
         Words({{0, {6, 2, 0x01010101}}})(&record);
         CheckMode(record.hvrCap[31]);
       })},
      {.command = 152,
       .name = "Media.DecodeParam",
       .size = 256,
       .shape = Shape::kList,
       .getCount = kDigitalChannels,
       .json = R"({"deleyTimeMs": 300})"},
      TimeSyncCase("OFF", 0),
      TimeSyncCase("UTC", 1),
      TimeSyncCase("Local", 2),
      TimeSyncCase("T&Z", 3),
      AddressChangeCase(1, "awAU3E4X"),
      AddressChangeCase(2, "secret"),
      {.command = 277,
       .name = "NetWork.OnvifPwdCheckout",
       .size = 1,
       .option = false,
       .json = R"({"Enable": true})"},
  };
}

QUARVEL_COMMAND_CASES(DigitalChannel, Cases)

using DigitalChannelTest = ConfigTest;

TEST_F(DigitalChannelTest, OnlyDevicesInUseAreSent) {
  recorder.Refuse(1040, sim::kRetOk);
  VELTRA_NetDecorderConfig_V3 channel{.decoderCount = 1};
  ASSERT_EQ(Set(79, channel, 0), 1);
  const Json::Value unused = NextRequest().Record();
  EXPECT_TRUE(unused.isMember("Decoder") && unused["Decoder"].isNull());

  channel.decoder[1] = {.port = 81, .channel = -1};
  channel.decoder[2] = {.port = 82};
  channel.decoder[31] = {.port = 83};
  ASSERT_EQ(Set(79, channel, 0), 1);
  const Json::Value sent = NextRequest().Record()["Decoder"];
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["Port"], 82);
  EXPECT_EQ(sent[1]["Port"], 83);
}

TEST_F(DigitalChannelTest, CountsEndWithTheirArrays) {
  recorder.Config().SetText("NetWork.RemoteDeviceV3",
                            R"([{"Decoder": )" + ArrayJson(40, R"({"Port": #})") + "}]");
  VELTRA_NetDecorderConfig_V3 channel;
  ASSERT_EQ(Get(79, channel, 0), 1);
  EXPECT_EQ(channel.decoderCount, 32);
  EXPECT_EQ(channel.decoder[31].port, 32);

  recorder.Config().SetText("NetWork.ChnMode", R"({"TotalChnsModeNum": 33})");
  VELTRA_NetDecorderChnModeConfig modes;
  ASSERT_EQ(Get(103, modes), 1);
  EXPECT_EQ(modes.totalChnsModeNum, 32);
}

TEST_F(DigitalChannelTest, MissingDevicesReadAsTheLastNames) {
  recorder.Config().SetText("NetWork.RemoteDevice", R"([{"Protocol": "TCP"}, null])");
  VELTRA_NetDecorderConfig devices[64];
  ASSERT_EQ(Get(62, devices), 1);
  for (size_t i = 0; i <= kChannels; ++i) EXPECT_EQ(devices[i].protocol, i > 0 && i < kChannels) << i;

  recorder.Config().SetText("NetWork.RemoteDeviceV3", R"([{"Decoder": [null]}])");
  VELTRA_NetDecorderConfig_V3 channel;
  ASSERT_EQ(Get(79, channel, 0), 1);
  EXPECT_EQ(channel.connType, 1);
  EXPECT_EQ(channel.decoder[0].protocol, 6);
  EXPECT_EQ(channel.decoder[0].devType, 5);
  EXPECT_EQ(channel.decoder[0].streamType, 4);
}

TEST_F(DigitalChannelTest, StatusEndsAtTheFirstUnnamedChannel) {
  recorder.Config().SetText("NetWork.ChnStatus", R"([{"Status": "Offline"}, {"ChnName": "Gate"}])");
  std::string slots(13696, '?');
  ASSERT_EQ(Get(102, slots), 1);
  EXPECT_EQ(slots.find_first_not_of('\0'), std::string::npos);
}

TEST_F(DigitalChannelTest, DevicesAreNotReadFromARecorderWithoutDigitalChannels) {
  recorder.Config().SetText("SystemInfo", R"({"VideoInChannel": 5})");
  loginId = LogIn();
  VELTRA_NetDecorderConfig_V3 channel;
  EXPECT_EQ(Get(79, channel, 0), -10009);
}

}  // namespace
}  // namespace e2e
