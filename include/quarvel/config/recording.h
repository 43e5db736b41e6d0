/* When and how a device records. */
#ifndef QUARVEL_CONFIG_RECORDING_H
#define QUARVEL_CONFIG_RECORDING_H

#include "quarvel/base.h"
#include "quarvel/config/event_handler.h"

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

#endif
