#include "config/codecs/digital_channel_codecs.h"
#include "config/codecs/family.h"
#include "quarvel/config/network_services.h"

namespace TQ_QUARVEL {

constexpr EnumName kPosLayoutTable[] = {{"ManyLines", VELTRA_POS_MANY_LINES},
                                        {"OneLine", VELTRA_POS_ONE_LINE}};

constexpr EnumName kPosEncodingTable[] = {
    {"GB2312", VELTRA_POS_GB2312}, {"Unicode", VELTRA_POS_UNICODE}, {"UTF-8", VELTRA_POS_UTF8}};

static void Exchange(CFieldExchanger json, VELTRA_NetNatConfig& record) {
  ExchangeBool(json["NatEnable"], record.natEnable);
  Exchange(json["VistrelMTU"], record.vistrelMtu);
  ExchangeFittedText(json["Addr"], record.addr);
  Exchange(json["Port"], record.port);
  ExchangeHexWord(json["DnsServer1"], record.dnsServer1);
  ExchangeHexWord(json["DnsServer2"], record.dnsServer2);
}

static void Exchange(CFieldExchanger json, VELTRA_NetVPNConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeHexWord(json["ServiceIp"], record.serviceIp);
  ExchangeFittedText(json["UserName"], record.userName);
  ExchangeFittedText(json["Password"], record.password);
  ExchangeHexWord(json["addr"], record.addr);
  ExchangeFittedText(json["ServerName"], record.serverName);
  Exchange(json["port"], record.port);
}

static void Exchange(CFieldExchanger json, VELTRA_NetOrderEntry& record) {
  Exchange(json["NetType"], record.netType);
  Exchange(json["NetOrder"], record.netOrder);
}

static void Exchange(CFieldExchanger json, VELTRA_NetOrderConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeCount(json["NetCount"], record.netCount, std::size(record.netOrder));
  Exchange(json["NetOrder"], record.netOrder);
}

static void Exchange(CFieldExchanger json, VELTRA_IPAddressV6& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["LocalLinkAddress"], record.localLinkAddress);
  Exchange(json["Address"], record.address);
  Exchange(json["Gateway"], record.gateway);
  Exchange(json["Prefix"], record.prefix);
}

static void Exchange(CFieldExchanger json, VELTRA_NetDDNSInConfig& record) {
  Exchange(json["IP"], record.ip);
  Exchange(json["State"], record.state);
  Exchange(json["resv"], record.resv);
}

static void Exchange(CFieldExchanger json, VELTRA_IPAdaptiveCfg& record) {
  ExchangeBool(json["IPAdaptive"], record.ipAdaptive);
}

static void Exchange(CFieldExchanger json, VELTRA_CloudRecordConfig& record) {
  Exchange(json["EnableMsk"], record.enableMask);
  Exchange(json["StreamType"], record.streamType);
  Exchange(json["AlarmRecTypeMsk"], record.alarmRecTypeMask);
  Exchange(json["TimeSection"], record.timeSection);
}

static void Exchange(CFieldExchanger json, VELTRA_BaiduCloudCfg& record, const CommandCall& call) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["APIKey"], record.apiKey);
  Exchange(json["SecretKey"], record.secretKey);
  Exchange(json["AuthorizationCode"], record.authorizationCode);
  Exchange(json["accessToken"], record.accessToken);
  Exchange(json["refreshToken"], record.refreshToken);
  Exchange(json["deviceID"], record.deviceId);
  Exchange(json["userCode"], record.userCode);
  Exchange(json["qrcodeUrl"], record.qrcodeUrl);
  Exchange(json["streamID"], record.streamId);
  Exchange(json["describe"], record.describe);
  Exchange(json["state"], record.state);
  Exchange(json["refreshTime"], record.refreshTime);
  // Without channels the two arrays are left out, not null.
  const Count count = json.Reading() ? Count::kSlots : Count::kChannels;
  for (size_t i = 0; i < call.Elements(count, VELTRA_MAX_CHANNELS); ++i) {
    Exchange(json["channelMain"][i], record.channelMain[i]);
    Exchange(json["channelExtra"][i], record.channelExtra[i]);
  }
  Exchange(json["recordFileMode"], record.recordFileMode);
  Exchange(json["recordFileSize"], record.recordFileSize);
  Exchange(json["recordFileTime"], record.recordFileTime);
}

static void Exchange(CFieldExchanger json, VELTRA_OnlineUpgradeCfg& record) {
  Exchange(json["Enable"], record.enable);
  Exchange(json["ServerAddr"], record.serverAddr);
  Exchange(json["ServerPort"], record.serverPort);
  Exchange(json["AutoCheck"], record.autoCheck);
  Exchange(json["AutoUpgradeImp"], record.autoUpgradeImp);
  Exchange(json["IgnoreAllVersion"], record.ignoreAllVersion);
  Exchange(json["IgnoreCurVersion"], record.ignoreCurVersion);
  ExchangeHexWord(json["IgnoreCurTime"], record.ignoreCurTime);
  Exchange(json["JustImpVersion"], record.justImpVersion);
}

static void Exchange(CFieldExchanger json, VELTRA_NetRTMPCfg& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["Directory"], record.directory);
}

static void Exchange(CFieldExchanger json, VELTRA_NetPosConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeEnum(json["Devtype"], record.devType, kPosLayoutTable);
  ExchangeEnum(json["Protocol"], record.protocol, kNetTransportTable);
  Exchange(json["Port"], record.port);
  ExchangeBool(json["SnapEnable"], record.snapEnable);
  Exchange(json["StartLine"], record.startLine);
  ExchangeEnum(json["WordEncodeType"], record.wordEncodeType, kPosEncodingTable);
  ExchangeBool(json["KeyWordEnable"], record.keyWordEnable);
  Exchange(json["SearchWrod"], record.searchWord);
  Exchange(json["HideTime"], record.hideTime);
}

static void Exchange(CFieldExchanger json, VELTRA_OSDInfo& record) {
  Exchange(json["Index"], record.index);
  Exchange(json["xPosition"], record.xPosition);
  Exchange(json["yPosition"], record.yPosition);
  Exchange(json["Channel"], record.channel);
  ExchangeFittedText(json["String"], record.text);
}

void AddNetworkServiceRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_NAT, VELTRA_NetNatConfig).Config("NetWork.Nat"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_VPN, VELTRA_NetVPNConfig).Config("NetWork.VPN"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_ORDER, VELTRA_NetOrderConfig).Config("NetWork.NetOrder"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_IPV6, VELTRA_IPAddressV6).Config("NetWork.IPv6").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_DDNS_ADDRESS, VELTRA_NetDDNSInConfig)
                .Query("NetWork.DDNSADDR", MessageId::kConfigGet));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_NET_IP_ADAPTIVE, VELTRA_IPAdaptiveCfg).Config("NetWork.IPAdaptive").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_CLOUD_STORAGE, VELTRA_CloudRecordConfig)
                .Config("NetWork.CloudStorage")
                .PerChannel({.get = Count::kVideoInputs, .skipNulls = true})
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_BAIDU_CLOUD, VELTRA_BaiduCloudCfg)
                .Config("NetWork.BaiduCloud")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_ONLINE_UPGRADE, VELTRA_OnlineUpgradeCfg)
                .Config("NetWork.OnlineUpgrade")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_RTMP, VELTRA_NetRTMPCfg).Config("NetWork.RTMP").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_POS, VELTRA_NetPosConfig)
                .Config("NetWork.Pos")
                .PerChannel({.slots = VELTRA_MAX_POS_CHANNELS})
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_SET_OSD_INFO, VELTRA_OSDInfo)
                .Operation("OPSetOSDInfo", MessageId::kOsdInfo)
                .NoOption());
}

}  // namespace TQ_QUARVEL
