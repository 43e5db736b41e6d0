/* The events that a device watches for: detection in the picture, alarm inputs, sensors and its own faults.
 * Levels, limits and type codes are the device's. */
#ifndef QUARVEL_CONFIG_EVENTS_H
#define QUARVEL_CONFIG_EVENTS_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

/** For one channel: VELTRA_CMD_LOSS_DETECT, VELTRA_CMD_NET_ALARM. For the device:
 * VELTRA_CMD_STORAGE_NOT_EXIST, VELTRA_CMD_NET_IP_CONFLICT, VELTRA_CMD_NET_ABORT, VELTRA_CMD_LOGIN_FAILED. */
typedef struct VELTRA_GenericEventConfig {
  uint8_t enable;
  VELTRA_AppEventHandler eventHandler;
} VELTRA_GenericEventConfig;
VELTRA_ASSERT_SIZE(VELTRA_GenericEventConfig, 2556);

/** VELTRA_CMD_SENSOR_ALARM */
typedef VELTRA_GenericEventConfig VELTRA_ConsSensorAlarmCfg;

/** VELTRA_CMD_MOTION_DETECT */
typedef struct VELTRA_MotionDetectConfig {
  uint8_t enable;
  int32_t level;
  uint32_t region[32]; /**< a word for each row of VELTRA_CMD_ABILITY_MOTION_AREA, a bit for each cell */
  VELTRA_AppEventHandler eventHandler;
} VELTRA_MotionDetectConfig;
VELTRA_ASSERT_SIZE(VELTRA_MotionDetectConfig, 2688);

/** VELTRA_CMD_BLIND_DETECT, VELTRA_CMD_PIR_ALARM */
typedef struct VELTRA_BlindDetectConfig {
  uint8_t enable;
  int32_t level;
  VELTRA_AppEventHandler eventHandler;
} VELTRA_BlindDetectConfig;
VELTRA_ASSERT_SIZE(VELTRA_BlindDetectConfig, 2560);

/** The state of a sensor's contact at rest. */
enum VELTRA_AlarmSensorType { VELTRA_SENSOR_NORMALLY_CLOSED = 0, VELTRA_SENSOR_NORMALLY_OPEN = 1 };

/** VELTRA_CMD_LOCAL_ALARM, VELTRA_CMD_SERIAL_ALARM, VELTRA_CMD_IPC_ALARM: one alarm input. */
typedef struct VELTRA_AlarmConfig {
  uint8_t enable;
  int32_t sensorType; /**< enum VELTRA_AlarmSensorType */
  VELTRA_AppEventHandler eventHandler;
} VELTRA_AlarmConfig;
VELTRA_ASSERT_SIZE(VELTRA_AlarmConfig, 2560);

/** How an alarm output is switched. */
enum VELTRA_AlarmOutType {
  VELTRA_ALARM_OUT_TYPE_AUTO = 0,
  VELTRA_ALARM_OUT_TYPE_MANUAL = 1,
  VELTRA_ALARM_OUT_TYPE_CLOSE = 2
};

/** The state of an alarm output. */
enum VELTRA_AlarmOutStatus { VELTRA_ALARM_OUT_STATUS_OPEN = 0, VELTRA_ALARM_OUT_STATUS_CLOSE = 1 };

/** VELTRA_CMD_ALARM_OUT: one alarm output. The buffer is always an array of VELTRA_MAX_CHANNELS; a single
 * output is in its first slot. */
typedef struct VELTRA_AlarmOutConfig {
  int32_t alarmOutType;   /**< enum VELTRA_AlarmOutType */
  int32_t alarmOutStatus; /**< enum VELTRA_AlarmOutStatus */
} VELTRA_AlarmOutConfig;
VELTRA_ASSERT_SIZE(VELTRA_AlarmOutConfig, 8);

/** The slots of the all-channels array of VELTRA_CMD_SPEED_ALARM. */
#define VELTRA_SPEED_ALARMS 2

/** VELTRA_CMD_SPEED_ALARM */
typedef struct VELTRA_SpeedAlarmConfig {
  uint8_t enable;
  int32_t speed;
  VELTRA_AppEventHandler eventHandler;
} VELTRA_SpeedAlarmConfig;
VELTRA_ASSERT_SIZE(VELTRA_SpeedAlarmConfig, 2560);

/** VELTRA_CMD_STORAGE_LOW_SPACE */
typedef struct VELTRA_StorageLowSpaceConfig {
  uint8_t enable;
  int32_t lowerLimit;
  VELTRA_AppEventHandler eventHandler;
  uint8_t recordTimeEnable;
  int32_t recordTime;
  int32_t lowerLimitSpace;
  int32_t enableType;
} VELTRA_StorageLowSpaceConfig;
VELTRA_ASSERT_SIZE(VELTRA_StorageLowSpaceConfig, 2576);

/** VELTRA_CMD_STORAGE_FAILURE */
typedef struct VELTRA_StorageFailConfig {
  uint8_t enable;
  VELTRA_AppEventHandler eventHandler;
  uint8_t rebootEnable;
  int32_t isRebooted;
  int32_t noBitRateCnt;
} VELTRA_StorageFailConfig;
VELTRA_ASSERT_SIZE(VELTRA_StorageFailConfig, 2568);

/** One 433 MHz alarm device. */
typedef struct VELTRA_ConsumerAlarm433Dev {
  int32_t channel;
  int32_t defenceType;
  char devId[16];
  char devName[32]; /**< local code page */
  int32_t devType;
  uint8_t enable;
  VELTRA_AppEventHandler eventHandler;
} VELTRA_ConsumerAlarm433Dev;
VELTRA_ASSERT_SIZE(VELTRA_ConsumerAlarm433Dev, 2616);

/** VELTRA_CMD_433_ALARM_DEVICES; the channel must be 0. Slots without a device are zero. */
typedef struct VELTRA_ConsumerAlarm433DevList {
  VELTRA_ConsumerAlarm433Dev devices[32];
} VELTRA_ConsumerAlarm433DevList;
VELTRA_ASSERT_SIZE(VELTRA_ConsumerAlarm433DevList, 83712);

#endif
