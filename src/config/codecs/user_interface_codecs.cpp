#include "config/codecs/family.h"
#include "quarvel/config/user_interface.h"

namespace TQ_QUARVEL {

static void Exchange(CFieldExchanger json, VELTRA_GUISetConfig& record) {
  Exchange(json["WindowAlpha"], record.windowAlpha);
  ExchangeBool(json["TimeTitleEnable"], record.timeTitleEnable);
  ExchangeBool(json["ChannelTitleEnable"], record.channelTitleEnable);
  ExchangeBool(json["AlarmStateEnable"], record.alarmStateEnable);
  ExchangeBool(json["RecordStateEnable"], record.recordStateEnable);
  ExchangeBool(json["ChanStateRecEnable"], record.recordIconEnable);
  ExchangeBool(json["ChanStateVlsEnable"], record.videoLossIconEnable);
  ExchangeBool(json["ChanStateLckEnable"], record.lockIconEnable);
  ExchangeBool(json["ChanStateMtdEnable"], record.motionIconEnable);
  ExchangeBool(json["ChanStateBitRateEnable"], record.bitRateEnable);
  ExchangeBool(json["RemoteEnable"], record.remoteControlEnable);
  ExchangeBool(json["Deflick"], record.deflicker);
}

static void Exchange(CFieldExchanger json, VELTRA_VideoOutConfig& record) {
  Exchange(json["Mode"]["Height"], record.height);
  Exchange(json["Mode"]["Width"], record.width);
}

static void Exchange(CFieldExchanger json, VELTRA_EncodeChDisplayConfig& record) {
  ExchangeFlagMask(json["displayChanelMask"], record.channels);
}

static void Exchange(CFieldExchanger json, VELTRA_AppDownloadLink& record) {
  ExchangeBool(json["IOSEnable"], record.iosEnable);
  ExchangeBool(json["AndroidEnable"], record.androidEnable);
  ExchangeBool(json["SNEnable"], record.serialNumberEnable);
  ExchangeBool(json["OtherEnable"], record.otherEnable);
  Exchange(json["IOSLink"], record.iosLink);
  Exchange(json["AndroidLink"], record.androidLink);
  Exchange(json["OtherName"], record.otherName);
  Exchange(json["OtherLink"], record.otherLink);
}

static void Exchange(CFieldExchanger json, VELTRA_BrowserLanguageType& record) {
  Exchange(json["BrowserLanguageType"], record.language);
}

static void Exchange(CFieldExchanger json, VELTRA_CustomizeOEMInfo& record) {
  ExchangeHexWord(json["typeMask"], record.typeMask);
  ExchangeHexWord(json["oemID"], record.oemId);
  ExchangeHexWord(json["oemProduct"], record.product);
  ExchangeHexWord(json["oemSerial"], record.serial);
}

void AddUserInterfaceRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_GUI_SET, VELTRA_GUISetConfig)
                .Config("fVideo.GUISet")
                .Named(Naming::kSuffix)
                .BareNameInSet());
  table.Add(QUARVEL_ROW(VELTRA_CMD_VIDEO_OUT, VELTRA_VideoOutConfig).Config("fVideo.VideoOut"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_BROWSER_LANGUAGE, VELTRA_BrowserLanguageType)
                .Config("BrowserLanguage")
                .NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_CUSTOM_OEM_INFO, VELTRA_CustomizeOEMInfo).Config("OEMInfo").NoOption());
  table.Add(QUARVEL_ROW(VELTRA_CMD_ENCODE_CHANNEL_DISPLAY, VELTRA_EncodeChDisplayConfig)
                .Query("NetUse.EncodeChDisplay", MessageId::kConfigGet, MessageId::kConfigSet));
  table.Add(QUARVEL_ROW(VELTRA_CMD_APP_DOWNLOAD_LINK, VELTRA_AppDownloadLink)
                .Query("AppDowloadLink", MessageId::kConfigGet, MessageId::kConfigSet));
}

}  // namespace TQ_QUARVEL
