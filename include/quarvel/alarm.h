/* Alarms: what a device reports, and what an application may raise on it. */
#ifndef QUARVEL_ALARM_H
#define QUARVEL_ALARM_H

#include "quarvel/base.h"

/** What an alarm is about. An event that the library does not know reads as VELTRA_EVENT_433_ALARM. */
enum VELTRA_AlarmEvent {
  VELTRA_EVENT_LOCAL_IO = 1,
  VELTRA_EVENT_NET_ALARM = 2,
  VELTRA_EVENT_MANUAL_ALARM = 3,
  VELTRA_EVENT_VIDEO_MOTION = 4,
  VELTRA_EVENT_VIDEO_LOSS = 5,
  VELTRA_EVENT_VIDEO_BLIND = 6,
  VELTRA_EVENT_VIDEO_TITLE = 7,
  VELTRA_EVENT_VIDEO_SPLIT = 8,
  VELTRA_EVENT_VIDEO_TOUR = 9,
  VELTRA_EVENT_STORAGE_NOT_EXIST = 10,
  VELTRA_EVENT_STORAGE_FAILURE = 11,
  VELTRA_EVENT_STORAGE_LOW_SPACE = 12,
  VELTRA_EVENT_NET_ABORT = 13,
  VELTRA_EVENT_COMM_ALARM = 14,
  VELTRA_EVENT_STORAGE_FAILURE_READ = 15,
  VELTRA_EVENT_STORAGE_FAILURE_WRITE = 16,
  VELTRA_EVENT_NET_IP_CONFLICT = 17,
  VELTRA_EVENT_VIDEO_ANALYZE = 25,
  VELTRA_EVENT_IPC_ALARM = 26,
  VELTRA_EVENT_LOGIN_FAILED = 29,
  VELTRA_EVENT_SERIAL_ALARM = 30,
  VELTRA_EVENT_PIR_ALARM = 31,
  VELTRA_EVENT_CONS_SENSOR_ALARM = 32,
  VELTRA_EVENT_WORD_DETECT = 33,
  VELTRA_EVENT_BLUR_CHECK = 34,
  VELTRA_EVENT_PLATE_DETECT = 35,
  VELTRA_EVENT_FACE_DETECT = 36,
  VELTRA_EVENT_433_ALARM = 37
};

/** Whether an alarm begins, ends or is momentary. */
enum VELTRA_AlarmStatus { VELTRA_ALARM_START = 0, VELTRA_ALARM_STOP = 1, VELTRA_ALARM_PULSE = 4 };

/** One alarm of a device. */
typedef struct VELTRA_AlarmInfo {
  int32_t channel;
  int32_t event;  /**< enum VELTRA_AlarmEvent */
  int32_t status; /**< enum VELTRA_AlarmStatus */
  VELTRA_SystemTime startTime;
  char extInfo[128];
} VELTRA_AlarmInfo;
VELTRA_ASSERT_SIZE(VELTRA_AlarmInfo, 172);

/** A network alarm that the application raises on a device; both numbers travel as they are. */
typedef struct VELTRA_NetAlarmInfo {
  int32_t event;
  int32_t state;
} VELTRA_NetAlarmInfo;
VELTRA_ASSERT_SIZE(VELTRA_NetAlarmInfo, 8);

/** Subscribes to the device's alarms, which then reach the callback of VELTRA_SetDVRMessCallBack; one that
 * cannot be read arrives as a record of zeros. No answer is awaited, and a second call does nothing. Fails
 * with VELTRA_ERROR_OPEN_CHANNEL when the request cannot be sent. */
VELTRA_API VELTRA_BOOL VELTRA_SetupAlarmChan(int32_t loginId);

/** Ends the subscription; alarms that have arrived already are still delivered. Fails with
 * VELTRA_ERROR_INVALID_HANDLE when there is none. */
VELTRA_API VELTRA_BOOL VELTRA_CloseAlarmChan(int32_t loginId);

#endif
