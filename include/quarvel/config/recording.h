/* When and how a device records and takes pictures. */
#ifndef QUARVEL_CONFIG_RECORDING_H
#define QUARVEL_CONFIG_RECORDING_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

/** When a channel records. */
enum VELTRA_RecordMode { VELTRA_RECORD_CLOSED = 0, VELTRA_RECORD_MANUAL = 1, VELTRA_RECORD_SCHEDULED = 2 };

/** VELTRA_CMD_RECORD, VELTRA_CMD_EXT_RECORD: one channel's recording plan. */
typedef struct VELTRA_RecordConfig {
  int32_t preRecord;
  uint8_t redundancy;
  int32_t packetLength;
  int32_t recordMode; /**< enum VELTRA_RecordMode */
  VELTRA_TimeSection timeSection[VELTRA_WEEK_DAYS][VELTRA_DAY_SECTIONS];
  uint32_t mask[VELTRA_WEEK_DAYS][VELTRA_DAY_SECTIONS]; /**< one word for each time section */
} VELTRA_RecordConfig;
VELTRA_ASSERT_SIZE(VELTRA_RecordConfig, 1360);

/** When a channel takes pictures. */
enum VELTRA_SnapMode { VELTRA_SNAP_CLOSED = 0, VELTRA_SNAP_MANUAL = 1, VELTRA_SNAP_SCHEDULED = 2 };

/** VELTRA_CMD_SNAPSHOT: one channel's weekly plan for pictures. */
typedef struct VELTRA_SnapshotConfig {
  int32_t preSnap;
  uint8_t redundancy;
  int32_t snapMode; /**< enum VELTRA_SnapMode */
  VELTRA_TimeSection timeSection[VELTRA_WEEK_DAYS][VELTRA_DAY_SECTIONS];
  uint32_t mask[VELTRA_WEEK_DAYS][VELTRA_DAY_SECTIONS]; /**< one word for each time section */
} VELTRA_SnapshotConfig;
VELTRA_ASSERT_SIZE(VELTRA_SnapshotConfig, 1356);

/** The interval between pictures, for each place to which they go. */
typedef struct VELTRA_SnapStorageTime {
  int32_t ftpTime;
  int32_t emailTime;
  int32_t storageTime;
} VELTRA_SnapStorageTime;
VELTRA_ASSERT_SIZE(VELTRA_SnapStorageTime, 12);

/** A picture at a set time, and where it goes. */
typedef struct VELTRA_SnapTrigger {
  VELTRA_SystemTime triggerTime;
  uint8_t ftp;
  uint8_t email;
  uint8_t storage;
} VELTRA_SnapTrigger;
VELTRA_ASSERT_SIZE(VELTRA_SnapTrigger, 36);

/** VELTRA_CMD_SNAP_SCHEDULE: one channel's pictures at intervals and at set times. */
typedef struct VELTRA_SnapSchedule {
  int32_t snapType;
  int32_t triggerCount;
  VELTRA_SnapStorageTime intervalSnap;
  VELTRA_SnapTrigger triggerSnap[256];
} VELTRA_SnapSchedule;
VELTRA_ASSERT_SIZE(VELTRA_SnapSchedule, 9236);

/** VELTRA_CMD_BREVIARY: thumbnails. */
typedef struct VELTRA_BreviaryConfig {
  uint8_t breviaryEn;
  int32_t breviaryInteSec;
} VELTRA_BreviaryConfig;
VELTRA_ASSERT_SIZE(VELTRA_BreviaryConfig, 8);

#endif
