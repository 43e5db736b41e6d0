#include "config/codecs/family.h"

namespace TQ_QUARVEL {

constexpr EnumName kPtzLinkTypeTable[] = {{"None", VELTRA_PTZ_LINK_NONE},
                                          {"Preset", VELTRA_PTZ_LINK_PRESET},
                                          {"Tour", VELTRA_PTZ_LINK_TOUR},
                                          {"Pattern", VELTRA_PTZ_LINK_PATTERN}};

static void Exchange(CFieldExchanger json, VELTRA_PtzLink& record) {
  ExchangeEnum(json[0], record.kind, kPtzLinkTypeTable);
  Exchange(json[1], record.value);
}

void Exchange(CFieldExchanger json, VELTRA_AppEventHandler& record) {
  ExchangeFlagMask(json["RecordMask"], record.record);
  Exchange(json["RecordLatch"], record.recordLatch);
  ExchangeFlagMask(json["TourMask"], record.tour);
  ExchangeFlagMask(json["SnapShotMask"], record.snapShot);
  ExchangeFlagMask(json["AlarmOutMask"], record.alarmOut);
  ExchangeFlagMask(json["MatrixMask"], record.matrix);
  Exchange(json["EventLatch"], record.eventLatch);
  Exchange(json["AlarmOutLatch"], record.alarmOutLatch);
  Exchange(json["PtzLink"], record.ptzLink);
  Exchange(json["TimeSection"], record.timeSection);
  ExchangeBool(json["RecordEnable"], record.recordEnable);
  ExchangeBool(json["TourEnable"], record.tourEnable);
  ExchangeBool(json["SnapEnable"], record.snapEnable);
  ExchangeBool(json["AlarmOutEnable"], record.alarmOutEnable);
  ExchangeBool(json["PtzEnable"], record.ptzEnable);
  ExchangeBool(json["TipEnable"], record.tipEnable);
  ExchangeBool(json["MailEnable"], record.mailEnable);
  ExchangeBool(json["MessageEnable"], record.messageEnable);
  ExchangeBool(json["BeepEnable"], record.beepEnable);
  ExchangeBool(json["VoiceEnable"], record.voiceEnable);
  ExchangeBool(json["FTPEnable"], record.ftpEnable);
  ExchangeBool(json["MatrixEnable"], record.matrixEnable);
  ExchangeBool(json["LogEnable"], record.logEnable);
  ExchangeBool(json["MsgtoNetEnable"], record.msgToNetEnable);
  ExchangeBool(json["ShowInfo"], record.showInfo);
  ExchangeFlagMask(json["ShowInfoMask"], record.showInfoMask);
  Exchange(json["AlarmInfo"], record.alarmInfo);
  ExchangeBool(json["ShortMsgEnable"], record.shortMsgEnable);
  ExchangeBool(json["MultimediaMsgEnable"], record.multimediaMsgEnable);
}

void Exchange(CFieldExchanger json, VELTRA_FishEyeTimeSection& record) {
  Exchange(json["Enable"], record.enable);
  Exchange(json["SHour"], record.startHour);
  Exchange(json["SMinute"], record.startMinute);
  Exchange(json["EHour"], record.endHour);
  Exchange(json["EMinute"], record.endMinute);
}

}  // namespace TQ_QUARVEL
