#include "command_cases.h"

namespace e2e {
namespace {

CommandCase DialUpCase(const std::string& network, int32_t value) {
  return {
      .command = 59,
      .name = "NetWork.Net3G",
      .size = 464,
      .json = R"({"Enable": true, "APN": "apn", "DialNum": "*99", "UserName": "user", "Password": "secret",
                   "DialIP": "0x0A01A8C0", "Operators": "carrier", "SubNetMask": "255.0.0.0",
                   "GateWay": "10.0.0.1", "SIMState": false, "NetType": ")" +
              network + R"("})",
      .check = Check<VELTRA_Net3GConfig>([value](const auto& record) { EXPECT_EQ(record.netType, value); })};
}

std::vector<CommandCase> Cases() {
  std::vector<CommandCase> cases = {
      {.command = 66,
       .name = "NetWork.Wifi",
       .size = 284,
       .json = R"({"Enable": true, "SSID": "yard", "Channel": 11, "NetType": "Infra", "EncrypType": "AES",
                   "Auth": "WPA2PSK", "KeyType": 1, "Keys": "secret", "HostIP": "0x0A01A8C0",
                   "Submask": "0x00FFFFFF", "GateWay": "0x0101A8C0"})"},
      {.command = 75,
       .name = "NetWork.ShortMsg",
       .size = 56,
       .json = R"({"Enable": true, "PhoneNum": ["101", "102", "103"], "SendTimes": 4})"},
      {.command = 76,
       .name = "NetWork.MultimediaMsg",
       .size = 140,
       .json = R"({"Enable": true, "PhoneNum": ["101", "102", "103"], "GateWayDomain": "gate",
                   "GateWayPort": 80, "MmscDomain": "centre", "MmscPort": 81})"},
      {.command = 163,
       .name = "NetWork.MobileWatch",
       .size = 1112,
       .option = false,
       .json = R"({"Enable": 2, "DevID": "id", "DevKey": "key", "ManufacturerNo": "maker", "Mode": "mode",
                   "GroupAddr": "group", "ProvinceAddr": "province", "NatIP": "nat", "NatPort": 11,
                   "BackupNatIP": "nat2", "BackupNatPort": 12, "TurnIP": "turn", "TurnPort": 13,
                   "BackupTurnIP": "turn2", "BackupTurnPort": 14, "FtpIP": "ftp", "FtpPort": 15,
                   "FtpAccount": "user", "FtpPassword": "secret"})"},
      {.command = 205,
       .name = "NetWork.WifiMode",
       .size = 32,
       .access = Access::kReadOnly,
       .json = R"({"AutoSwitchAPMode": 3})",
       .check = Check<VELTRA_WifiMode>([](const auto& record) { EXPECT_EQ(record.autoSwitchApMode, 3); })},
  };
  int32_t value = 0;
  for (const char* network : {"AUTO", "TD_SCDMA", "WCDMA", "CDMA_1X", "EDGE", "EVDO", "4G"}) {
    cases.push_back(DialUpCase(network, value++));
  }
  return cases;
}

QUARVEL_COMMAND_CASES(Wireless, Cases)

using WirelessTest = ConfigTest;

TEST_F(WirelessTest, TheLinksTextsAreSentWholeButDeliveredCut) {
  const std::string text(50, 'x');
  VELTRA_Net3GConfig link{};
  for (char* field : {link.operators, link.subNetMask, link.gateway}) text.copy(field, text.size());
  ASSERT_EQ(Set(59, link), 1);
  EXPECT_EQ(NextRequest().Record()["Operators"], text);

  ASSERT_EQ(Get(59, link), 1);
  for (const char* field : {link.operators, link.subNetMask, link.gateway})
    EXPECT_EQ(field, text.substr(0, 40));
}

}  // namespace
}  // namespace e2e
