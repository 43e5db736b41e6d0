#include "config/codecs/status_codecs.h"

#include "config/codecs/family.h"
#include "exchange/envelope.h"
#include "exchange/identity_records.h"
#include "exchange/lenient_json.h"
#include "quarvel/config/status.h"
#include "quarvel/session.h"
#include "runtime/immortal.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {

constexpr EnumName kWifiSignalLevelTable[] = {{"NoSingnal", 0}, {"VeryLow", 1},  {"Low", 2},
                                              {"Good", 3},      {"VeryGood", 4}, {"Excellent", 5}};

constexpr EnumName kGpsPositioningStatusTable[] = {
    {"Success", 0}, {"NoSignal", 1}, {"NoData", 2}, {"Invalid", 3}};

constexpr EnumName kLinkConnectStatusTable[] = {{"On", VELTRA_CONNECT_ON},
                                                {"Off", VELTRA_CONNECT_OFF},
                                                {"NoDevice", VELTRA_CONNECT_NO_DEVICE},
                                                {"Invalid", VELTRA_CONNECT_INVALID}};

// A version or a serial number that was cut would name another one, so one that does not fit is left out.
static void ReadWholeText(CFieldExchanger json, std::span<char> field) {
  const std::string_view text = StringOrEmpty(json.Value());
  FillField(field, text.size() < field.size() ? text : std::string_view());
}

static void Exchange(CFieldExchanger json, VELTRA_DeviceInfo& record) {
  // Older firmware has one audio input for each video input, and does not say so.
  constexpr std::string_view kFirstVersionWithAudioCount = "V1.22.R03";

  ReadWholeText(json["SoftWareVersion"], record.softwareVersion);
  ReadWholeText(json["HardWareVersion"], record.hardwareVersion);
  ReadWholeText(json["EncryptVersion"], record.encryptVersion);
  Exchange(json["BuildTime"], record.buildTime);
  ReadWholeText(json["SerialNo"], record.serialNumber);
  Exchange(json["VideoInChannel"], record.videoInChannels);
  Exchange(json["VideoOutChannel"], record.videoOutChannels);
  Exchange(json["AlarmInChannel"], record.alarmInChannels);
  Exchange(json["AlarmOutChannel"], record.alarmOutChannels);
  Exchange(json["TalkInChannel"], record.talkInChannels);
  Exchange(json["TalkOutChannel"], record.talkOutChannels);
  Exchange(json["ExtraChannel"], record.extraChannels);
  const bool countsAudio = FieldText(record.softwareVersion) >= kFirstVersionWithAudioCount;
  Exchange(json[countsAudio ? "AudioInChannel" : "VideoInChannel"], record.audioInChannels);
  Exchange(json["CombineSwitch"], record.combineSwitch);
  Exchange(json["DigChannel"], record.digitalChannels);
  ExchangeHexWord(json["DeviceRunTime"], record.runTime);
  ReadWholeText(json["HardWare"], record.hardware);
  ReadWholeText(json["UpdataTime"], record.updateTime);
  ExchangeHexWord(json["UpdataType"], record.updateType);
}

// The device tells its type at login only.
static void AddDeviceType(CommandAnswer& answer, const CommandCall& call) {
  if (answer.EndsWell()) RecordIn<VELTRA_DeviceInfo>(answer).deviceType = call.device.deviceType;
}

static void Exchange(CFieldExchanger json, VELTRA_StoragePartition& record) {
  Exchange(json["DirverType"], record.driverType);
  ExchangeBool(json["IsCurrent"], record.isCurrent);
  ExchangeHexWord(json["TotalSpace"], record.totalSpace);
  ExchangeHexWord(json["RemainSpace"], record.remainSpace);
  Exchange(json["Status"], record.status);
  Exchange(json["LogicSerialNo"], record.logicSerialNo);
  Exchange(json["NewStartTime"], record.newStartTime);
  Exchange(json["NewEndTime"], record.newEndTime);
  Exchange(json["OldStartTime"], record.oldStartTime);
  Exchange(json["OldEndTime"], record.oldEndTime);
  Exchange(json["fsType"], record.fsType);
}

static void Exchange(CFieldExchanger json, VELTRA_StorageDeviceInformation& record) {
  Exchange(json["PlysicalNo"], record.physicalNo);
  ExchangeCount(json["PartNumber"], record.partitionCount, std::size(record.partitions));
  Exchange(json["Partition"], record.partitions);
}

static void Exchange(CFieldExchanger json, VELTRA_StorageDeviceInformationAll& record) {
  ExchangeBoundedList(json, record.disks, record.diskCount);
}

static void Exchange(CFieldExchanger json, VELTRA_ChannelRecordState& record) {
  ExchangeBool(json["Record"], record.recording);
  Exchange(json["Bitrate"], record.bitrate);
}

static void Exchange(CFieldExchanger json, VELTRA_WorkState& record, const CommandCall& call) {
  Exchange(json["ChannelState"], call.First(record.channels, Count::kChannels));
  const CFieldExchanger alarms = json["AlarmState"];
  ExchangeFlagMask(alarms["VideoMotion"], record.videoMotion);
  ExchangeFlagMask(alarms["VideoBlind"], record.videoBlind);
  ExchangeFlagMask(alarms["VideoLoss"], record.videoLoss);
  ExchangeFlagMask(alarms["AlarmIn"], record.alarmIn);
  ExchangeFlagMask(alarms["AlarmOut"], record.alarmOut);
}

static void Exchange(CFieldExchanger json, VELTRA_WifiAP& record) {
  Exchange(json["SSID"], record.ssid);
  ExchangeEnum(json["RSSI"], record.rssi, kWifiSignalLevelTable);
  Exchange(json["Channel"], record.channel);
  Exchange(json["NetType"], record.netType);
  Exchange(json["EncrypType"], record.encryptType);
  Exchange(json["Auth"], record.auth);
}

static void Exchange(CFieldExchanger json, VELTRA_NetWifiDeviceAll& record) {
  ExchangeCount(json["Numbers"], record.count, std::size(record.accessPoints));
  Exchange(json["WifiAP"], FirstElements(record.accessPoints, record.count));
}

static void Exchange(CFieldExchanger json, VELTRA_OEMInfo& record) {
  Exchange(json["OEMID"], record.oemId);
  Exchange(json["Name"], record.name);
  Exchange(json["Telephone"], record.telephone);
  Exchange(json["Address"], record.address);
}

static void Exchange(CFieldExchanger json, VELTRA_GPSDirection& record) {
  Exchange(json["Degree"], record.degree);
  Exchange(json["Direction"], record.direction);
}

static void Exchange(CFieldExchanger json, VELTRA_GPSStatusInfo& record) {
  ExchangeEnum(json["PositoningStatus"], record.positioningStatus, kGpsPositioningStatusTable);
  Exchange(json["Longitude"], record.longitude);
  Exchange(json["Latitude"], record.latitude);
}

static void Exchange(CFieldExchanger json, VELTRA_WifiStatusInfo& record) {
  ExchangeEnum(json["ConnectStatus"], record.connectStatus, kLinkConnectStatusTable);
  Exchange(json["Strength"], record.strength);
}

static void Exchange(CFieldExchanger json, VELTRA_DASStatusInfo& record) {
  ExchangeEnum(json["ConnectStatus"], record.connectStatus, kLinkConnectStatusTable);
}

static void Exchange(CFieldExchanger json, VELTRA_WIFINVRINFO& record) {
  Exchange(json["ssid"], record.ssid);
  Exchange(json["wifiVersion"], record.wifiVersion);
  Exchange(json["advance"], record.advance);
}

static void Exchange(CFieldExchanger json, VELTRA_CorrespondentOwnInfo& record) {
  Exchange(json["BrandInfo"], record.brandInfo);
  Exchange(json["RevSpace"], record.revSpace);
  Exchange(json["FirmwareVersion"], record.firmwareVersion);
  Exchange(json["HardwareId"], record.hardwareId);
  Exchange(json["Port"], record.port);
  ExchangeBoundedList(json["Scope"], record.scope, record.scopeCount, ExchangeListedText);
}

static void Exchange(CFieldExchanger json, VELTRA_HardDiskState& record) {
  ExchangeBool(json["IsCurrent"], record.isCurrent);
  Exchange(json["TotalSpace"], record.totalSpace);
  Exchange(json["RemainSpace"], record.remainSpace);
}

static void Exchange(CFieldExchanger json, VELTRA_DeviceInformation& record) {
  Exchange(json["ConnectNum"], record.connectionCount);
  ExchangeCount(json["HardDiskNum"], record.hardDiskCount, std::size(record.hardDisks));
  Exchange(json["HardDisk"], record.hardDisks);
  Exchange(json["RecordState"], record.recordState);
  ReadWholeText(json["Version"], record.version);
}

// This record carries its own "Ret"; the envelope's counts only when the record is missing.
static void ReadDeviceInformation(ByteView body, const CommandCall& call, CommandAnswer& answer) {
  const ReplyEnvelope reply(AsText(body));
  const CFieldExchanger json = reply[call.name];
  answer.ret = ReplyOutcome(json.IsPresent() ? AsInt(json["Ret"].Value()) : reply.Ret(), json.IsPresent(),
                            RetPolicy::kDecides);
  answer.returnedSize = sizeof(VELTRA_DeviceInformation);
  answer.record.assign(answer.returnedSize, 0);
  Exchange(json, RecordIn<VELTRA_DeviceInformation>(answer));
}

const CommandRow& OemInfoRow() {
  static Immortal<CommandRow> row(UnlistedRow<VELTRA_OEMInfo>().Information("OEMInfo").Build());
  return *row;
}

void AddStatusRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_SYSTEM_INFO, VELTRA_DeviceInfo)
                .Information("SystemInfo")
                .AfterRead(AddDeviceType));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_STORAGE_INFO, VELTRA_StorageDeviceInformationAll).Information("StorageInfo"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_WORK_STATE, VELTRA_WorkState).Information("WorkState"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_WIFI_AP_LIST, VELTRA_NetWifiDeviceAll).Information("WifiAP"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_GPS_STATUS, VELTRA_GPSStatusInfo).Information("GPSStatus"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_WIFI_STATUS, VELTRA_WifiStatusInfo).Information("WifiStatus"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_3G_STATUS, VELTRA_WirelessStatusInfo).Information("3GStatus"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_DAS_STATUS, VELTRA_DASStatusInfo).Information("DASStatus"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_WIFI_NVR_INFO, VELTRA_WIFINVRINFO).Information("WifiNVRInfo"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NAT_INFO, VELTRA_NatInfo)
                .Query("Status.NatInfo", MessageId::kConfigGet, MessageId::kConfigSet));
  table.Add(QUARVEL_ROW(VELTRA_CMD_CORRESPONDENT_INFO, VELTRA_CorrespondentOwnInfo)
                .Config("OEMcfg.Correspondent")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_DEVICE_INFORMATION, VELTRA_DeviceInformation)
                .Query("DeviceInformation", MessageId::kDeviceInformation, kNoMessage)
                .ReadWith(ReadDeviceInformation));
}

}  // namespace TQ_QUARVEL
