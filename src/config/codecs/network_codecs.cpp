#include "config/codecs/family.h"
#include "exchange/discovery_records.h"

namespace TQ_QUARVEL {

constexpr ServerTexts kLocalName{.name = ExchangeFittedText};
constexpr ServerTexts kLocalUser{.userName = ExchangeFittedText};
constexpr ServerTexts kLocalNameAndUser{.name = ExchangeFittedText, .userName = ExchangeFittedText};

void ExchangeRemoteServer(CFieldExchanger json, VELTRA_RemoteServer& record, ServerTexts texts) {
  ApplyForm(texts.name, json["Name"], record.name);
  ExchangeHexWord(json["Address"], record.address);
  Exchange(json["Port"], record.port);
  ApplyForm(texts.userName, json["UserName"], record.userName);
  Exchange(json["Password"], record.password);
  ExchangeBool(json["Anonymity"], record.anonymity);
}

void ExchangeNetCommonConfig(CFieldExchanger json, VELTRA_NetCommonConfig& record, TextForm hostName) {
  ApplyForm(hostName, json["HostName"], record.hostName);
  ExchangeHexWord(json["HostIP"], record.hostIp);
  ExchangeHexWord(json["Submask"], record.submask);
  ExchangeHexWord(json["GateWay"], record.gateway);
  Exchange(json["HttpPort"], record.httpPort);
  Exchange(json["TCPPort"], record.tcpPort);
  Exchange(json["SSLPort"], record.sslPort);
  Exchange(json["UDPPort"], record.udpPort);
  Exchange(json["TCPMaxConn"], record.tcpMaxConn);
  ExchangeEnum(json["MonMode"], record.monMode, kMonModeTable);
  Exchange(json["MaxBps"], record.maxBps);
  ExchangeEnum(json["TransferPlan"], record.transferPlan, kTransferPlanTable);
  ExchangeBool(json["UseHSDownLoad"], record.useHsDownload);
  Exchange(json["MAC"], record.mac);
}

static void Exchange(CFieldExchanger json, VELTRA_NetCommonConfig& record) {
  ExchangeNetCommonConfig(json, record, ExchangeFittedText);
}

static void Exchange(CFieldExchanger json, VELTRA_NetIPFilterConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeHexWord(json["Banned"], record.banned);
  ExchangeHexWord(json["Trusted"], record.trusted);
}

static void Exchange(CFieldExchanger json, VELTRA_NetDHCPConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["Interface"], record.interfaceName);
}

static void Exchange(CFieldExchanger json, VELTRA_NetDHCPConfigAll& record) {
  Exchange(json, record.interfaces);
}

static void Exchange(CFieldExchanger json, VELTRA_NetDNSConfig& record) {
  ExchangeHexWord(json["Address"], record.address);
  ExchangeHexWord(json["SpareAddress"], record.spareAddress);
}

static void Exchange(CFieldExchanger json, VELTRA_NetPPPoEConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeRemoteServer(json["Server"], record.server, kLocalUser);
  ExchangeHexWord(json["HostIP"], record.hostIp);
}

template <TextForm text>
static void ExchangeDdnsServices(CFieldExchanger json, VELTRA_DDNSTypeConfigAll& all) {
  ExchangeFixedArray(json, all.services, [](CFieldExchanger service, VELTRA_DDNSTypeConfig& record) {
    ExchangeBool(service["Enable"], record.enable);
    ExchangeBool(service["Online"], record.online);
    Exchange(service["DDNSKey"], record.ddnsKey);
    text(service["HostName"], std::span(record.hostName));
    ExchangeRemoteServer(service["Server"], record.server, {.name = text, .userName = text});
  });
}

static void Exchange(CFieldExchanger json, VELTRA_NetFtpServerConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeRemoteServer(json["Server"], record.server,
                       {.name = ExchangeFilledText, .userName = ExchangeFilledText});
  ExchangeFilledText(json["Directory"], record.directory);
  Exchange(json["MaxFileLen"], record.maxFileLen);
}

static void Exchange(CFieldExchanger json, VELTRA_NetNTPConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeRemoteServer(json["Server"], record.server, kLocalName);
  Exchange(json["UpdatePeriod"], record.updatePeriod);
  Exchange(json["TimeZone"], record.timeZone);
}

static void Exchange(CFieldExchanger json, VELTRA_NetEmailConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeRemoteServer(json["MailServer"], record.mailServer, kLocalNameAndUser);
  ExchangeBool(json["UseSSL"], record.useSsl);
  ExchangeFittedText(json["SendAddr"], record.sendAddr);
  ExchangeFixedArray(json["Recievers"], record.receivers, ExchangeFittedText);
  ExchangeFittedText(json["Title"], record.title);
  Exchange(json["Schedule"], record.schedule);
}

static void Exchange(CFieldExchanger json, VELTRA_NetAlarmServerConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["Protocol"], record.protocol);
  ExchangeRemoteServer(json["Server"], record.server, kLocalName);
  ExchangeBool(json["Alarm"], record.alarm);
  ExchangeBool(json["Log"], record.log);
}

static void Exchange(CFieldExchanger json, VELTRA_NetAlarmServerConfigAll& record) {
  Exchange(json, record.servers);
}

static void Exchange(CFieldExchanger json, VELTRA_NetARSPConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["ARSPKey"], record.arspKey);
  Exchange(json["Interval"], record.interval);
  Exchange(json["URL"], record.url);
  ExchangeRemoteServer(json["Server"], record.server, kLocalNameAndUser);
  Exchange(json["HttpPort"], record.httpPort);
}

static void Exchange(CFieldExchanger json, VELTRA_NetARSPConfigAll& record) {
  Exchange(json, record.services);
}

static void Exchange(CFieldExchanger json, VELTRA_NetUPnPConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeBool(json["State"], record.state);
  Exchange(json["HTTPPort"], record.httpPort);
  Exchange(json["MediaPort"], record.mediaPort);
  Exchange(json["MobilePort"], record.mobilePort);
}

static void Exchange(CFieldExchanger json, VELTRA_NetMobileConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeRemoteServer(json["Server"], record.server);
}

static void Exchange(CFieldExchanger json, VELTRA_NetRTSPConfig& record) {
  ExchangeBool(json["IsServer"], record.isServer);
  ExchangeBool(json["IsClient"], record.isClient);
  ExchangeRemoteServer(json["Server"], record.server);
  ExchangeRemoteServer(json["Client"], record.client);
}

void AddNetworkRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_COMMON, VELTRA_NetCommonConfig).Config("NetWork.NetCommon"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_IP_FILTER, VELTRA_NetIPFilterConfig).Config("NetWork.NetIPFilter"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_DHCP, VELTRA_NetDHCPConfigAll).Config("NetWork.NetDHCP"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_DNS, VELTRA_NetDNSConfig).Config("NetWork.NetDNS"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_PPPOE, VELTRA_NetPPPoEConfig).Config("NetWork.NetPPPoE"));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_NET_DDNS, VELTRA_DDNSTypeConfigAll, ExchangeDdnsServices<ExchangeFittedText>)
          .Config("NetWork.NetDDNS"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_FTP, VELTRA_NetFtpServerConfig).Config("NetWork.NetFTP"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_NTP, VELTRA_NetNTPConfig).Config("NetWork.NetNTP"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_EMAIL, VELTRA_NetEmailConfig).Config("NetWork.NetEmail"));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_NET_ALARM_SERVER, VELTRA_NetAlarmServerConfigAll).Config("NetWork.AlarmServer"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_ARSP, VELTRA_NetARSPConfigAll).Config("NetWork.NetARSP"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_UPNP, VELTRA_NetUPnPConfig).Config("NetWork.Upnp"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_MOBILE, VELTRA_NetMobileConfig).Config("NetWork.NetMobile"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_RTSP, VELTRA_NetRTSPConfig).Config("NetWork.RTSP"));

  table.Add(
      QUARVEL_ROW(VELTRA_CMD_MAIL_TEST, VELTRA_NetEmailConfig).Operation("OPMailTest", MessageId::kMailTest));
  table.Add(QUARVEL_ROW(VELTRA_CMD_FTP_TEST, VELTRA_NetFtpServerConfig)
                .Operation("OPFTPTest", MessageId::kFtpTest)
                .NoOption());
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_DDNS_APPLY, VELTRA_DDNSTypeConfigAll, ExchangeDdnsServices<ExchangeCharArray>)
          .Operation("OPDDNSAPPLY", MessageId::kDdnsApply)
          .NoOption());
}

}  // namespace TQ_QUARVEL
