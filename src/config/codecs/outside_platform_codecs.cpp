#include "config/codecs/family.h"
#include "quarvel/config/outside_platforms.h"

namespace TQ_QUARVEL {

static void Exchange(CFieldExchanger json, VELTRA_NetPlatMegaNetConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeBool(json["NetMEnable"], record.linkEnable);
  ExchangeHexWord(json["ServerIP"], record.serverIp);
  Exchange(json["ServerPort"], record.serverPort);
  Exchange(json["DeviceId"], record.deviceId);
  Exchange(json["UserName"], record.userName);
  Exchange(json["Passwd"], record.password);
  Exchange(json["MaxCon"], record.maxConnections);
  Exchange(json["VideoPort"], record.videoPort);
  Exchange(json["AudioPort"], record.audioPort);
  Exchange(json["MsgPort"], record.messagePort);
  Exchange(json["UpdatePort"], record.updatePort);
}

static void Exchange(CFieldExchanger json, VELTRA_NetPlatXinWangConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeBool(json["SyncTime"], record.syncTime);
  ExchangeBool(json["SubStream"], record.subStream);
  ExchangeHexWord(json["ServerIP"], record.serverIp);
  Exchange(json["ServerPort"], record.serverPort);
  Exchange(json["DownLoadPort"], record.downloadPort);
  Exchange(json["Passwd"], record.password);
  Exchange(json["SID"], record.stationId);
}

static void Exchange(CFieldExchanger json, VELTRA_NetPlatShiSouConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeRemoteServer(json["Server"], record.server);
  Exchange(json["SID"], record.stationId);
}

static void Exchange(CFieldExchanger json, VELTRA_NetPlatLintoraConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeBool(json["CorpEnable"], record.corpEnable);
  ExchangeRemoteServer(json["Server"], record.server);
  Exchange(json["DeviceName"], record.deviceName);
}

// An array of texts in which each is wrapped in an object under the array's own key.
template <size_t N, size_t Width>
static void ExchangeWrappedTexts(CFieldExchanger json, std::string_view key, char (&texts)[N][Width],
                                 TextForm form) {
  for (size_t i = 0; i < N; ++i) ApplyForm(form, json[key][i][key], texts[i]);
}

static void Exchange(CFieldExchanger json, VELTRA_KaiNengUserInfo& record) {
  ExchangeFittedText(json["UserName"], record.userName);
  ExchangeFittedText(json["UserAddr"], record.userAddr);
  ExchangeFittedText(json["UserAttr"], record.userAttr);
  ExchangeFittedText(json["BelongUnit"], record.belongUnit);
  ExchangeDeliveredText(json["BelongUnitPhone"], record.belongUnitPhone);
  ExchangeFittedText(json["PoliceUnit"], record.policeUnit);
  ExchangeFittedText(json["PoliceUnitAddr"], record.policeUnitAddr);
  ExchangeDeliveredText(json["PoliceUnitPhone"], record.policeUnitPhone);
  ExchangeWrappedTexts(json, "PolicePhone", record.policePhone, ExchangeDeliveredText);
  ExchangeWrappedTexts(json, "PolOrCenPhone", record.policeOrCentrePhone, ExchangeDeliveredText);
  ExchangeDeliveredText(json["FTP"], record.ftp);
  ExchangeDeliveredText(json["EMail"], record.email);
  ExchangeHexWord(json["PoliceIP"], record.policeIp);
  Exchange(json["HttpPort"], record.httpPort);
}

static void Exchange(CFieldExchanger json, VELTRA_KaiNengDevInfo& record) {
  Exchange(json["ProbeNum1"], record.probeNum1);
  Exchange(json["ProbeNum2"], record.probeNum2);
  Exchange(json["ProbeType"], record.probeType);
  Exchange(json["GuardType"], record.guardType);
  Exchange(json["AlarmTime"], record.alarmTime);
  Exchange(json["GuardArea"], record.guardArea);
  Exchange(json["RemConAddr"], record.remoteControlAddr);
  Exchange(json["LinDevAddr"], record.linkedDeviceAddr);
  Exchange(json["ProbeAddr"], record.probeAddr);
  ExchangeWrappedTexts(json, "GuardTime", record.guardTime, ExchangeCharArray);
}

static void Exchange(CFieldExchanger json, VELTRA_KaiNengLinkInfo& record) {
  const auto linkType = [](CFieldExchanger link, int8_t& type) { Exchange(link["LinkType"], type); };
  ExchangeFixedArray(json, record.linkType, [linkType](CFieldExchanger row, std::span<int8_t> types) {
    ExchangeFixedArray(row["Link"], types, linkType);
  });
}

static void Exchange(CFieldExchanger json, VELTRA_NetPlatKaiNengConfig& record) {
  Exchange(json["UserInfo"], record.userInfo);
  Exchange(json["DevInfo"], record.devInfo);
  Exchange(json["LinkInfo"], record.linkInfo);
}

void AddOutsidePlatformRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_MEGA_NET, VELTRA_NetPlatMegaNetConfig)
                .Config("NetPlat.MegaNet")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_XIN_WANG, VELTRA_NetPlatXinWangConfig).Config("NetPlat.XinWang"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_SHI_SOU, VELTRA_NetPlatShiSouConfig).Config("NetPlat.ShiSou"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_LINTORA, VELTRA_NetPlatLintoraConfig).Config("NetPlat.Lintora"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_PLATFORM_KAI_NENG, VELTRA_NetPlatKaiNengConfig).Config("NetPlat.KaiNeng"));
}

}  // namespace TQ_QUARVEL
