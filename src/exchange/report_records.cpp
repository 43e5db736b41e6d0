#include "exchange/report_records.h"

#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

constexpr EnumName kAlarmEventTypeTable[] = {{"VideoMotion", VELTRA_EVENT_VIDEO_MOTION},
                                             {"VideoBlind", VELTRA_EVENT_VIDEO_BLIND},
                                             {"VideoLoss", VELTRA_EVENT_VIDEO_LOSS},
                                             {"LocalIO", VELTRA_EVENT_LOCAL_IO},
                                             {"NetAlarm", VELTRA_EVENT_NET_ALARM},
                                             {"CommAlarm", VELTRA_EVENT_COMM_ALARM},
                                             {"NetAbort", VELTRA_EVENT_NET_ABORT},
                                             {"StorageNotExist", VELTRA_EVENT_STORAGE_NOT_EXIST},
                                             {"StorrageLowSpace", VELTRA_EVENT_STORAGE_LOW_SPACE},
                                             {"StorageFailure", VELTRA_EVENT_STORAGE_FAILURE},
                                             {"ManualAlarm", VELTRA_EVENT_MANUAL_ALARM},
                                             {"VideoTitle", VELTRA_EVENT_VIDEO_TITLE},
                                             {"VideoSplit", VELTRA_EVENT_VIDEO_SPLIT},
                                             {"VideoTour", VELTRA_EVENT_VIDEO_TOUR},
                                             {"StorageFailureRead", VELTRA_EVENT_STORAGE_FAILURE_READ},
                                             {"StorageFailureWrite", VELTRA_EVENT_STORAGE_FAILURE_WRITE},
                                             {"NetIPConflict", VELTRA_EVENT_NET_IP_CONFLICT},
                                             {"VideoAnalyze", VELTRA_EVENT_VIDEO_ANALYZE},
                                             {"IPCAlarm", VELTRA_EVENT_IPC_ALARM},
                                             {"LoginFailed", VELTRA_EVENT_LOGIN_FAILED},
                                             {"SerialAlarm", VELTRA_EVENT_SERIAL_ALARM},
                                             {"PIRAlarm", VELTRA_EVENT_PIR_ALARM},
                                             {"ConsSensorAlarm", VELTRA_EVENT_CONS_SENSOR_ALARM},
                                             {"WordDetect", VELTRA_EVENT_WORD_DETECT},
                                             {"BlurCheck", VELTRA_EVENT_BLUR_CHECK},
                                             {"PlateDetect", VELTRA_EVENT_PLATE_DETECT},
                                             {"FaceDetect", VELTRA_EVENT_FACE_DETECT},
                                             {"433Alarm", VELTRA_EVENT_433_ALARM}};

constexpr EnumName kAlarmStatusTable[] = {
    {"Start", VELTRA_ALARM_START}, {"Stop", VELTRA_ALARM_STOP}, {"Pulse", VELTRA_ALARM_PULSE}};

constexpr EnumName kAlarmCenterTypeTable[] = {{"Alarm", 0}, {"Log", 1}};

constexpr EnumName kAlarmCenterStatusTable[] = {{"Start", 0}, {"Stop", 1}};

constexpr EnumName kDigitStateTable[] = {
    {"None", VELTRA_DIGIT_NONE},          {"NoConfig", VELTRA_DIGIT_NO_CONFIG},
    {"NoLogin", VELTRA_DIGIT_NO_LOGIN},   {"NoConnect", VELTRA_DIGIT_NO_CONNECT},
    {"Conneted", VELTRA_DIGIT_CONNECTED}, {"LoginFailed", VELTRA_DIGIT_LOGIN_FAILED},
    {"Offline", VELTRA_DIGIT_OFFLINE}};

}  // namespace

void Exchange(CFieldExchanger json, AlarmInfo& record) {
  Exchange(json["Channel"], record.channel);
  ExchangeEnum(json["Event"], record.event, kAlarmEventTypeTable);
  ExchangeEnum(json["Status"], record.status, kAlarmStatusTable);
  Exchange(json["StartTime"], record.startTime);
  if (json.Reading() || record.extInfo[0] != '\0') Exchange(json["ExtInfo"], record.extInfo);
}

void Exchange(CFieldExchanger json, NetAlarmInfo& record) {
  Exchange(json["Event"], record.event);
  Exchange(json["State"], record.state);
}

void Exchange(CFieldExchanger json, AlarmCenterMsg& record) {
  ExchangeHexWord(json["Address"], record.address);
  Exchange(json["Channel"], record.channel);
  ExchangeEnum(json["Type"], record.type, kAlarmCenterTypeTable);
  Exchange(json["Event"], record.event);
  ExchangeEnum(json["Status"], record.status, kAlarmCenterStatusTable);
  Exchange(json["StartTime"], record.startTime);
  Exchange(json["SerialID"], record.serialId);
  Exchange(json["Descrip"], record.descrip);
}

void Exchange(CFieldExchanger json, RecordStateInfo& record) {
  Exchange(json["Channel"], record.channel);
  Exchange(json["RecordState"], record.recordState);
}

void Exchange(CFieldExchanger json, DigitStateInfo& record) {
  Exchange(json["Channel"], record.channel);
  ExchangeEnum(json["DigitState"], record.digitState, kDigitStateTable);
}

void Exchange(CFieldExchanger json, TitleNameInfo& record) {
  Exchange(json["Channel"], record.channel);
  Exchange(json["TitleName"], record.titleName);
}

void Exchange(CFieldExchanger json, Add433DevResult& record) {
  Exchange(json["Channel"], record.channel);
  Exchange(json["433DevChn"], record.devChannel);
  Exchange(json["AddRet"], record.addRet);

  std::string devId(FieldText(record.devId));
  Exchange(json["DevID"], devId);
  if (json.Reading()) FillFieldUnterminated(record.devId, devId);
}

}  // namespace TQ_QUARVEL
