#include "command_cases.h"

namespace e2e {
namespace {

std::vector<CommandCase> Cases() {
  const std::string server = RemoteServerJson();
  const std::string noServer =
      R"({"Name": "", "Address": "0x00000000", "Port": 0, "UserName": "", "Password": "",
      "Anonymity": false})";
  const std::string email = R"({"Enable": true, "UseSSL": true, "SendAddr": "dvr@example", "Title": "Alarm",
      "Schedule": ["1 08:00:00-12:30:15", "0 13:00:00-24:00:00"], "MailServer": )" +
                            server + R"(, "Recievers": )" + ArrayJson(5, R"("to#@example")") + "}";
  return {
      {.command = 20,
       .name = "NetWork.NetCommon",
       .size = 144,
       .json =
           R"({"HostName": "gate", "HostIP": "0x0A01A8C0", "Submask": "0x00FFFFFF", "GateWay": "0x0101A8C0",
           "HttpPort": 80, "TCPPort": 4000, "SSLPort": 443, "UDPPort": 4001, "TCPMaxConn": 10, "MonMode": "UDP",
           "MaxBps": 512, "TransferPlan": "Fluency", "UseHSDownLoad": true, "MAC": "02:00:00:00:00:07"})",
       .check = Check<VELTRA_NetCommonConfig>([](const auto& record) {
         EXPECT_EQ(record.hostIp, 0x0A01A8C0u);
         EXPECT_EQ(record.tcpPort, 4000);
         EXPECT_EQ(record.transferPlan, 2);
         EXPECT_STREQ(record.mac, "02:00:00:00:00:07");
       })},
      {.command = 36,
       .name = "NetWork.NetIPFilter",
       .size = 516,
       .json = R"({"Enable": true, "Banned": )" + ArrayJson(64, R"("0x0100000A")") + R"(, "Trusted": )" +
               ArrayJson(64, R"("0x0200000A")") + "}"},
      {.command = 37,
       .name = "NetWork.NetDHCP",
       .size = 132,
       .json = ArrayJson(4, R"({"Enable": true, "Interface": "eth#"})")},
      {.command = 38,
       .name = "NetWork.NetDDNS",
       .size = 1680,
       .json = ArrayJson(
           5, R"({"Enable": true, "Online": false, "DDNSKey": "key#", "HostName": "host#", "Server": )" +
                  server + "}")},
      {.command = 39, .name = "NetWork.NetEmail", .size = 716, .json = email},
      {.command = 41,
       .name = "NetWork.NetNTP",
       .size = 216,
       .json = R"({"Enable": true, "UpdatePeriod": 10, "TimeZone": -3, "Server": )" + server + "}"},
      {.command = 42,
       .name = "NetWork.NetPPPoE",
       .size = 212,
       .json = R"({"Enable": true, "HostIP": "0x0300000A", "Server": )" + server + "}"},
      {.command = 43,
       .name = "NetWork.NetDNS",
       .size = 8,
       .json = R"({"Address": "0x0100000A", "SpareAddress": "0x0200000A"})"},
      {.command = 44,
       .name = "NetWork.NetFTP",
       .size = 472,
       .json = R"({"Enable": true, "Directory": "clips", "MaxFileLen": 128, "Server": )" + server + "}"},
      {.command = 57,
       .name = "NetWork.NetARSP",
       .size = 1720,
       .json =
           ArrayJson(5, R"({"Enable": true, "ARSPKey": "key#", "Interval": #, "URL": "url#", "HttpPort": 8#,
           "Server": )" + server +
                            "}")},
      {.command = 60,
       .name = "NetWork.NetMobile",
       .size = 208,
       .json = R"({"Enable": true, "Server": )" + server + "}"},
      {.command = 65,
       .name = "NetWork.Upnp",
       .size = 16,
       .json = R"({"Enable": false, "State": true, "HTTPPort": 81, "MediaPort": 82, "MobilePort": 83})"},
      {.command = 69,
       .name = "NetWork.AlarmServer",
       .size = 1380,
       .json = ArrayJson(5, R"({"Enable": true, "Protocol": "p#", "Alarm": false, "Log": true, "Server": )" +
                                server + "}")},
      {.command = 81,
       .name = "NetWork.RTSP",
       .size = 412,
       .json = R"({"IsServer": true, "IsClient": false, "Client": {"Name": "c", "Address": "0x00000001",
           "Port": 554, "UserName": "u", "Password": "p", "Anonymity": false}, "Server": )" +
               server + "}"},

      {.command = 134,
       .name = "OPMailTest",
       .size = 716,
       .access = Access::kWriteOnly,
       .getId = 1636,
       .setId = 1636,
       .json = R"({"Enable": false, "UseSSL": false, "SendAddr": "", "Title": "Test",
           "Recievers": ["", "", "", "", ""], "Schedule": ["0 00:00:00-00:00:00", "0 00:00:00-00:00:00"],
           "MailServer": )" +
               noServer + "}",
       .record = RecordOf<VELTRA_NetEmailConfig>([](auto& record) { std::strcpy(record.title, "Test"); })},
      {.command = 195,
       .name = "OPFTPTest",
       .size = 472,
       .access = Access::kWriteOnly,
       .getId = 2008,
       .setId = 2008,
       .option = false,
       .json = R"({"Enable": false, "Directory": "", "MaxFileLen": 7, "Server": )" + noServer + "}",
       .record = RecordOf<VELTRA_NetFtpServerConfig>([](auto& record) { record.maxFileLen = 7; })},
      {.command = 229,
       .name = "OPDDNSAPPLY",
       .size = 1680,
       .access = Access::kWriteOnly,
       .getId = 1774,
       .setId = 1774,
       .option = false,
       .json = ArrayJson(5, R"({"Enable": true, "Online": false, "DDNSKey": "", "HostName": "", "Server": )" +
                                noServer + "}"),
       .record = RecordOf<VELTRA_DDNSTypeConfigAll>([](auto& record) {
         for (auto& service : record.services) service.enable = 2;
       })},
  };
}

QUARVEL_COMMAND_CASES(Network, Cases)

}  // namespace
}  // namespace e2e
