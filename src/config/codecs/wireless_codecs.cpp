#include "config/codecs/family.h"
#include "quarvel/config/wireless.h"

namespace TQ_QUARVEL {

constexpr EnumName kMobileNetworkTable[] = {
    {"AUTO", VELTRA_MOBILE_NETWORK_AUTO},   {"TD_SCDMA", VELTRA_MOBILE_NETWORK_TD_SCDMA},
    {"WCDMA", VELTRA_MOBILE_NETWORK_WCDMA}, {"CDMA_1X", VELTRA_MOBILE_NETWORK_CDMA_1X},
    {"EDGE", VELTRA_MOBILE_NETWORK_EDGE},   {"EVDO", VELTRA_MOBILE_NETWORK_EVDO},
    {"4G", VELTRA_MOBILE_NETWORK_4G}};

// What the mobile network has told the device: sent whole, but delivered shorter than its field.
static void ExchangeLinkText(CFieldExchanger json, std::span<char> field) {
  constexpr size_t kDeliveredBytes = 40;
  ExchangeCharArray(json, json.Reading() ? field.first(kDeliveredBytes + 1) : field);
}

static void Exchange(CFieldExchanger json, VELTRA_Net3GConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeEnum(json["NetType"], record.netType, kMobileNetworkTable);
  ExchangeLocalText(json["APN"], record.apn);
  ExchangeLocalText(json["DialNum"], record.dialNum);
  ExchangeLocalText(json["UserName"], record.userName);
  Exchange(json["Password"], record.password);
  ExchangeHexWord(json["DialIP"], record.dialIp);
  ExchangeLinkText(json["Operators"], record.operators);
  ExchangeLinkText(json["SubNetMask"], record.subNetMask);
  ExchangeLinkText(json["GateWay"], record.gateway);
  ExchangeBool(json["SIMState"], record.simState);
}

static void Exchange(CFieldExchanger json, VELTRA_NetWifiConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["SSID"], record.ssid);
  Exchange(json["Channel"], record.channel);
  Exchange(json["NetType"], record.netType);
  Exchange(json["EncrypType"], record.encrypType);
  Exchange(json["Auth"], record.auth);
  Exchange(json["KeyType"], record.keyType);
  Exchange(json["Keys"], record.keys);
  ExchangeHexWord(json["HostIP"], record.hostIp);
  ExchangeHexWord(json["Submask"], record.submask);
  ExchangeHexWord(json["GateWay"], record.gateway);
}

static void Exchange(CFieldExchanger json, VELTRA_WifiMode& record) {
  Exchange(json["AutoSwitchAPMode"], record.autoSwitchApMode);
}

static void Exchange(CFieldExchanger json, VELTRA_NetShortMsgCfg& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["PhoneNum"], record.phoneNum);
  Exchange(json["SendTimes"], record.sendTimes);
}

static void Exchange(CFieldExchanger json, VELTRA_NetMultimediaMsgCfg& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["PhoneNum"], record.phoneNum);
  Exchange(json["GateWayDomain"], record.gatewayDomain);
  Exchange(json["GateWayPort"], record.gatewayPort);
  Exchange(json["MmscDomain"], record.mmscDomain);
  Exchange(json["MmscPort"], record.mmscPort);
}

static void Exchange(CFieldExchanger json, VELTRA_MobileWatchCfg& record) {
  Exchange(json["Enable"], record.enable);
  Exchange(json["DevID"], record.devId);
  Exchange(json["DevKey"], record.devKey);
  Exchange(json["ManufacturerNo"], record.manufacturerNo);
  Exchange(json["Mode"], record.mode);
  Exchange(json["GroupAddr"], record.groupAddr);
  Exchange(json["ProvinceAddr"], record.provinceAddr);
  Exchange(json["NatIP"], record.natIp);
  Exchange(json["NatPort"], record.natPort);
  Exchange(json["BackupNatIP"], record.backupNatIp);
  Exchange(json["BackupNatPort"], record.backupNatPort);
  Exchange(json["TurnIP"], record.turnIp);
  Exchange(json["TurnPort"], record.turnPort);
  Exchange(json["BackupTurnIP"], record.backupTurnIp);
  Exchange(json["BackupTurnPort"], record.backupTurnPort);
  Exchange(json["FtpIP"], record.ftpIp);
  Exchange(json["FtpPort"], record.ftpPort);
  Exchange(json["FtpAccount"], record.ftpAccount);
  Exchange(json["FtpPassword"], record.ftpPassword);
}

void AddWirelessRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_3G, VELTRA_Net3GConfig).Config("NetWork.Net3G"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_WIFI, VELTRA_NetWifiConfig).Config("NetWork.Wifi"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_WIFI_MODE, VELTRA_WifiMode)
                .Query("NetWork.WifiMode", MessageId::kConfigGet, MessageId::kConfigSet));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_SHORT_MSG, VELTRA_NetShortMsgCfg).Config("NetWork.ShortMsg"));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_NET_MULTIMEDIA_MSG, VELTRA_NetMultimediaMsgCfg).Config("NetWork.MultimediaMsg"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_MOBILE_WATCH, VELTRA_MobileWatchCfg)
                .Config("NetWork.MobileWatch")
                .NoOption());
}

}  // namespace TQ_QUARVEL
