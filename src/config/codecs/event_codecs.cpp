#include "config/codecs/family.h"
#include "quarvel/config/events.h"

namespace TQ_QUARVEL {

constexpr EnumName kAlarmSensorTypeTable[] = {{"NC", VELTRA_SENSOR_NORMALLY_CLOSED},
                                              {"NO", VELTRA_SENSOR_NORMALLY_OPEN}};

constexpr EnumName kAlarmOutTypeTable[] = {{"AUTO", VELTRA_ALARM_OUT_TYPE_AUTO},
                                           {"MANUAL", VELTRA_ALARM_OUT_TYPE_MANUAL},
                                           {"CLOSE", VELTRA_ALARM_OUT_TYPE_CLOSE}};

constexpr EnumName kAlarmOutStatusTable[] = {{"OPEN", VELTRA_ALARM_OUT_STATUS_OPEN},
                                             {"CLOSE", VELTRA_ALARM_OUT_STATUS_CLOSE}};

// The two members that every event has.
template <typename Record>
static void ExchangeEvent(CFieldExchanger json, Record& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["EventHandler"], record.eventHandler);
}

static void Exchange(CFieldExchanger json, VELTRA_GenericEventConfig& record) { ExchangeEvent(json, record); }

static void Exchange(CFieldExchanger json, VELTRA_MotionDetectConfig& record) {
  ExchangeEvent(json, record);
  Exchange(json["Level"], record.level);
  ExchangeHexWord(json["Region"], record.region);
}

static void Exchange(CFieldExchanger json, VELTRA_BlindDetectConfig& record) {
  ExchangeEvent(json, record);
  Exchange(json["Level"], record.level);
}

static void Exchange(CFieldExchanger json, VELTRA_AlarmConfig& record) {
  ExchangeEvent(json, record);
  ExchangeEnum(json["SensorType"], record.sensorType, kAlarmSensorTypeTable);
}

static void Exchange(CFieldExchanger json, VELTRA_AlarmOutConfig& record) {
  ExchangeEnum(json["AlarmOutType"], record.alarmOutType, kAlarmOutTypeTable);
  ExchangeEnum(json["AlarmOutStatus"], record.alarmOutStatus, kAlarmOutStatusTable);
}

static void Exchange(CFieldExchanger json, VELTRA_SpeedAlarmConfig& record) {
  ExchangeEvent(json, record);
  Exchange(json["Speed"], record.speed);
}

static void Exchange(CFieldExchanger json, VELTRA_StorageLowSpaceConfig& record) {
  ExchangeEvent(json, record);
  Exchange(json["LowerLimit"], record.lowerLimit);
  ExchangeBool(json["RecordTimeEnable"], record.recordTimeEnable);
  Exchange(json["RecordTime"], record.recordTime);
  Exchange(json["LowerLimitSpace"], record.lowerLimitSpace);
  Exchange(json["EnableType"], record.enableType);
}

static void Exchange(CFieldExchanger json, VELTRA_StorageFailConfig& record) {
  ExchangeEvent(json, record);
  ExchangeBool(json["RebootEnable"], record.rebootEnable);
  Exchange(json["IsRebooted"], record.isRebooted);
  Exchange(json["NoBitRateCnt"], record.noBitRateCnt);
}

static void Exchange(CFieldExchanger json, VELTRA_ConsumerAlarm433Dev& record) {
  ExchangeEvent(json, record);
  Exchange(json["Channel"], record.channel);
  Exchange(json["DefenceType"], record.defenceType);
  Exchange(json["DevID"], record.devId);
  ExchangeFilledText(json["DevName"], record.devName);
  Exchange(json["DevType"], record.devType);
}

static void Exchange(CFieldExchanger json, VELTRA_ConsumerAlarm433DevList& record) {
  ExchangePresentElements(json, record.devices);
}

static void AddDetectionRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_MOTION_DETECT, VELTRA_MotionDetectConfig)
                .Config("Detect.MotionDetect")
                .PerChannel());
  table.Add(QUARVEL_ROW(VELTRA_CMD_BLIND_DETECT, VELTRA_BlindDetectConfig)
                .Config("Detect.BlindDetect")
                .PerChannel());
  table.Add(QUARVEL_ROW(VELTRA_CMD_LOSS_DETECT, VELTRA_GenericEventConfig)
                .Config("Detect.LossDetect")
                .PerChannel());
}

static void AddAlarmRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_LOCAL_ALARM, VELTRA_AlarmConfig).Config("Alarm.LocalAlarm").PerChannel());
  table.Add(QUARVEL_ROW(VELTRA_CMD_SERIAL_ALARM, VELTRA_AlarmConfig).Config("Alarm.Serial").PerChannel());
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_IPC_ALARM, VELTRA_AlarmConfig).Config("Alarm.IPCAlarm").PerChannel().NoOption());
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_NET_ALARM, VELTRA_GenericEventConfig).Config("Alarm.NetAlarm").PerChannel());
  table.Add(QUARVEL_ROW(VELTRA_CMD_PIR_ALARM, VELTRA_BlindDetectConfig).Config("Alarm.PIR").PerChannel());
  table.Add(QUARVEL_ROW(VELTRA_CMD_ALARM_OUT, VELTRA_AlarmOutConfig)
                .Config("Alarm.AlarmOut")
                .PerChannel()
                .Size(sizeof(VELTRA_AlarmOutConfig[VELTRA_MAX_CHANNELS])));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_SPEED_ALARM, VELTRA_SpeedAlarmConfig)
          .Config("Alarm.SpeedAlarm")
          .PerChannel(
              {.slots = VELTRA_SPEED_ALARMS, .get = Count::kSlots, .set = Count::kSlots, .skipNulls = true})
          .NoOption());
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_SENSOR_ALARM, VELTRA_ConsSensorAlarmCfg).Config("Consumer.ConsSensorAlarm"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_433_ALARM_DEVICES, VELTRA_ConsumerAlarm433DevList)
                .Config("Alarm.433AlarmDev")
                .Gate(OnlyChannelZero)
                .NoOption());
}

static void AddFaultRows(CommandTable& table) {
  table.Add(QUARVEL_ROW(VELTRA_CMD_STORAGE_NOT_EXIST, VELTRA_GenericEventConfig)
                .Config("Storage.StorageNotExist")
                .Acknowledged(Acknowledgement::kOptional));
  table.Add(QUARVEL_ROW(VELTRA_CMD_STORAGE_LOW_SPACE, VELTRA_StorageLowSpaceConfig)
                .Config("Storage.StorageLowSpace"));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_STORAGE_FAILURE, VELTRA_StorageFailConfig).Config("Storage.StorageFailure"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_IP_CONFLICT, VELTRA_GenericEventConfig).Config("Alarm.NetIPConflict"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_NET_ABORT, VELTRA_GenericEventConfig).Config("Alarm.NetAbort"));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_LOGIN_FAILED, VELTRA_GenericEventConfig).Config("Alarm.LoginFailed").NoOption());
}

void AddEventRows(CommandTable& table) {
  AddDetectionRows(table);
  AddAlarmRows(table);
  AddFaultRows(table);
}

}  // namespace TQ_QUARVEL
