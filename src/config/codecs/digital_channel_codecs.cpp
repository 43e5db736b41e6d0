#include "config/codecs/digital_channel_codecs.h"

#include <algorithm>

#include "config/codecs/family.h"
#include "exchange/discovery_records.h"
#include "exchange/login_records.h"
#include "runtime/digest.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {

constexpr EnumName kRemoteDeviceTypeTable[] = {{"IPC", VELTRA_REMOTE_DEVICE_IPC},
                                               {"DVR", VELTRA_REMOTE_DEVICE_DVR},
                                               {"HVR", VELTRA_REMOTE_DEVICE_HVR},
                                               {"POEIPC", VELTRA_REMOTE_DEVICE_POE_IPC},
                                               {"RTSP", VELTRA_REMOTE_DEVICE_RTSP}};

constexpr EnumName kRemoteStreamTable[] = {{"MAIN", VELTRA_REMOTE_STREAM_MAIN},
                                           {"2END", VELTRA_REMOTE_STREAM_SECOND},
                                           {"3IRD", VELTRA_REMOTE_STREAM_THIRD},
                                           {"4RTH", VELTRA_REMOTE_STREAM_FOURTH},
                                           {"JPEG", VELTRA_REMOTE_STREAM_JPEG}};

constexpr EnumName kRemoteConnectionTable[] = {{"SINGLE", VELTRA_REMOTE_CONNECTION_SINGLE},
                                               {"MULTI", VELTRA_REMOTE_CONNECTION_MULTI}};

constexpr EnumName kManagerDisplayTable[] = {{"ShowNone", VELTRA_MANAGER_SHOW_NONE},
                                             {"ShowAll", VELTRA_MANAGER_SHOW_ALL}};

constexpr EnumName kTimeSynModeTable[] = {{"OFF", VELTRA_TIME_SYNC_OFF},
                                          {"UTC", VELTRA_TIME_SYNC_UTC},
                                          {"Local", VELTRA_TIME_SYNC_LOCAL},
                                          {"T&Z", VELTRA_TIME_SYNC_TIME_AND_ZONE}};

static void Exchange(CFieldExchanger json, VELTRA_NetDecorderConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["UserName"], record.userName);
  Exchange(json["PassWord"], record.password);
  Exchange(json["IPAddress"], record.ipAddress);
  ExchangeEnum(json["Protocol"], record.protocol, kNetTransportTable);
  Exchange(json["Port"], record.port);
  Exchange(json["Channel"], record.channel);
  Exchange(json["Interval"], record.interval);
}

static void Exchange(CFieldExchanger json, VELTRA_NetDecorderDevice& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeFittedText(json["UserName"], record.userName);
  ExchangeDeliveredText(json["PassWord"], record.password);
  Exchange(json["IPAddress"], record.ipAddress);
  ExchangeEnum(json["Protocol"], record.protocol, kSearchProtocolTable);
  Exchange(json["Port"], record.port);
  Exchange(json["Channel"], record.channel);
  Exchange(json["Interval"], record.interval);
  ExchangeFittedText(json["ConfName"], record.confName);
  ExchangeEnum(json["DevType"], record.devType, kRemoteDeviceTypeTable);
  ExchangeEnum(json["StreamType"], record.streamType, kRemoteStreamTable);
  Exchange(json["MainRtspUrl"], record.mainRtspUrl);
  Exchange(json["SubRtspUrl"], record.subRtspUrl);
}

static void WriteDevicesInUse(CFieldExchanger json, std::span<VELTRA_NetDecorderDevice> devices) {
  size_t written = 0;
  for (VELTRA_NetDecorderDevice& device : devices) {
    if (device.port > 0 && device.channel >= 0) Exchange(json[written++], device);
  }
}

static void Exchange(CFieldExchanger json, VELTRA_NetDecorderConfig_V3& record) {
  ExchangeBool(json["Enable"], record.enable);
  ExchangeEnum(json["ConnType"], record.connType, kRemoteConnectionTable);
  Exchange(json["TourIntv"], record.tourIntv);
  ExchangeHexWord(json["SingleConnId"], record.singleConnId);
  ExchangeBool(json["EnCheckTime"], record.enCheckTime);
  ExchangeBool(json["SynchResolution"], record.synchResolution);
  if (json.Writing()) return WriteDevicesInUse(json["Decoder"], record.decoder);
  ExchangeBoundedList(json["Decoder"], record.decoder, record.decoderCount);
}

// Four keys end in "Chn" in every record; `ending` is that of the others.
static void ExchangeChannelCounts(CFieldExchanger json, const std::string& prefix, const char* ending,
                                  VELTRA_ChannelCounts& record) {
  Exchange(json[prefix + "D1" + ending], record.resD1);
  Exchange(json[prefix + "960H" + ending], record.res960H);
  Exchange(json[prefix + "720P" + ending], record.res720P);
  Exchange(json[prefix + "1080P" + ending], record.res1080P);
  Exchange(json[prefix + "CIF" + ending], record.resCif);
  Exchange(json[prefix + "HD1" + ending], record.resHd1);
  Exchange(json[prefix + "Play" + ending], record.play);
  Exchange(json[prefix + "DigiTal" + ending], record.digital);
  Exchange(json[prefix + "960PChn"], record.res960P);
  Exchange(json[prefix + "3MChn"], record.res3M);
  Exchange(json[prefix + "5MChn"], record.res5M);
  Exchange(json[prefix + "WUXGAChn"], record.resWuxga);
  Exchange(json[prefix + "1080N" + ending], record.res1080N);
  Exchange(json[prefix + "4M" + ending], record.res4M);
  Exchange(json[prefix + "720N" + ending], record.res720N);
  Exchange(json[prefix + "WSVGA" + ending], record.resWsvga);
  Exchange(json[prefix + "4K" + ending], record.res4K);
  Exchange(json[prefix + "3M_N" + ending], record.res3MN);
  Exchange(json[prefix + "4M_N" + ending], record.res4MN);
  Exchange(json[prefix + "5M_N" + ending], record.res5MN);
  Exchange(json[prefix + "4K_N" + ending], record.res4KN);
}

static void Exchange(CFieldExchanger json, VELTRA_ChnsModeCaps& record) {
  ExchangeChannelCounts(json, "DigitalCap", "", record.digital);
  ExchangeChannelCounts(json, "AnalogCap", "", record.analog);
}

static void Exchange(CFieldExchanger json, VELTRA_NetDecorderChnModeConfig& record) {
  ExchangeCount(json["TotalChnsModeNum"], record.totalChnsModeNum, std::size(record.totalChnsMode));
  Exchange(json["TotalChnsMode"], record.totalChnsMode);
  Exchange(json["CurChnsMode"], record.curChnsMode);
}

static void ExchangeHvrCap(CFieldExchanger json, VELTRA_ChnsModeCaps& record) {
  ExchangeChannelCounts(json, "DigitalCap", "Chn", record.digital);
  ExchangeChannelCounts(json, "AnalogCap", "Chn", record.analog);
}

static void Exchange(CFieldExchanger json, VELTRA_DigitalRealAbility& record) {
  Exchange(json["nHVRCap"], record.nHvrCap);
  Exchange(json["curMode"], record.curMode);
  ExchangeBool(json["Hide"], record.hide);
  ExchangeFixedArray(json["HVRCap"], record.hvrCap, ExchangeHvrCap);
}

static void Exchange(CFieldExchanger json, VELTRA_DecodeParam& record) {
  Exchange(json["deleyTimeMs"], record.delayTimeMs);
}

static void Exchange(CFieldExchanger json, VELTRA_TimeSynParam& record) {
  ExchangeEnum(json["TimeSyn"], record.timeSyn, kTimeSynModeTable);
}

static void Exchange(CFieldExchanger json, VELTRA_NetDecorderChnStatus& record) {
  ExchangeLocalText(json["ChnName"], record.chnName);
  Exchange(json["MaxRes"], record.maxRes);
  Exchange(json["CurRes"], record.curRes);
  Exchange(json["Status"], record.status);
}

static void EndAtFirstUnnamedChannel(CommandAnswer& answer, const CommandCall&) {
  auto& slots = RecordIn<VELTRA_NetDecorderChnStatus[VELTRA_MAX_CHANNELS]>(answer);
  const auto unnamed = [](const VELTRA_NetDecorderChnStatus& slot) { return slot.chnName[0] == '\0'; };
  std::fill(std::ranges::find_if(slots, unnamed), std::end(slots), VELTRA_NetDecorderChnStatus{});
}

static void Exchange(CFieldExchanger json, VELTRA_DigManagerShow& record) {
  ExchangeEnum(json["DigManagerShow"], record.digManagerShow, kManagerDisplayTable);
}

static void Exchange(CFieldExchanger json, VELTRA_IpcOnvifPwdCheckout& record) {
  ExchangeBool(json["Enable"], record.enable);
}

static void Exchange(CFieldExchanger json, VELTRA_IPSetLoginCfg& record) {
  if (json.Writing() && record.encryptType != static_cast<int32_t>(EncryptType::kTripleDes)) {
    FillField(record.password, HashPassword(FieldText(record.password)));
  }
  Exchange(json["UserName"], record.userName);
  Exchange(json["Password"], record.password);
  Exchange(json["EncryptType"], record.encryptType);
}

static void Exchange(CFieldExchanger json, VELTRA_IPSetCfg& record) {
  Exchange(json["Channel"], record.channel);
  ExchangeEnum(json["devtype"], record.devType, kRemoteDeviceTypeTable);
  ExchangeNetCommonConfig(json["Netcfg"], record.netCfg, ExchangeCharArray);
  Exchange(json["LoginCfg"], record.loginCfg);
}

void Exchange(CFieldExchanger json, NetLocalSearch& record) {
  ExchangeBoundedList(json, record.devices, record.count);
}

void AddDigitalChannelRows(CommandTable& table) {
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_REMOTE_DEVICE, VELTRA_NetDecorderConfig).Config("NetWork.RemoteDevice").List());
  table.Add(QUARVEL_ROW(VELTRA_CMD_REMOTE_DEVICE_V3, VELTRA_NetDecorderConfig_V3)
                .Config("NetWork.RemoteDeviceV3")
                .PerChannel({.get = Count::kDigitalChannels})
                .GetGate(HasDigitalChannels));
  table.Add(QUARVEL_ROW(VELTRA_CMD_CHANNEL_MODE, VELTRA_NetDecorderChnModeConfig).Config("NetWork.ChnMode"));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_ABILITY_DIGITAL_REAL, VELTRA_DigitalRealAbility).Config("Ability.DigitalReal"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_DECODE_PARAM, VELTRA_DecodeParam)
                .Config("Media.DecodeParam")
                .List({.get = Count::kDigitalChannels}));
  table.Add(QUARVEL_ROW(VELTRA_CMD_DIGITAL_TIME_SYNC, VELTRA_TimeSynParam)
                .Config("NetWork.DigTimeSyn")
                .List({.get = Count::kDigitalChannels})
                .OnlyOnSuccess());
  table.Add(QUARVEL_ROW(VELTRA_CMD_CHANNEL_STATUS, VELTRA_NetDecorderChnStatus)
                .Query("NetWork.ChnStatus", MessageId::kConfigGet, kNoMessage)
                .List({.get = Count::kDigitalChannels})
                .AfterRead(EndAtFirstUnnamedChannel));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_DIGITAL_MANAGER_SHOW, VELTRA_DigManagerShow).Config("NetWork.DigManagerShow"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_ONVIF_PASSWORD_CHECK, VELTRA_IpcOnvifPwdCheckout)
                .Config("NetWork.OnvifPwdCheckout")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_DIGITAL_SET_IP, VELTRA_IPSetCfg)
                .Operation("OPDIGSetIP", MessageId::kDigitalIpSet)
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_LOCAL_SEARCH, VELTRA_NetLocalSearch)
                .Query("NetLocalSearch", MessageId::kConfigGet, kNoMessage));
}

}  // namespace TQ_QUARVEL
