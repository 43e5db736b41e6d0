/* A device's log. */
#ifndef QUARVEL_LOG_H
#define QUARVEL_LOG_H

#include "quarvel/base.h"

/** Which entries a log search asks for. Any other value is sent as VELTRA_LOG_FILE. */
enum VELTRA_LogSearchType {
  VELTRA_LOG_ALL = 0,
  VELTRA_LOG_SYSTEM = 1,
  VELTRA_LOG_CONFIG = 2,
  VELTRA_LOG_STORAGE = 3,
  VELTRA_LOG_ALARM = 4,
  VELTRA_LOG_RECORD = 5,
  VELTRA_LOG_ACCOUNT = 6,
  VELTRA_LOG_FILE = 7
};

/** What a log search asks for. */
typedef struct VELTRA_LogSearchCondition {
  int32_t type;        /**< enum VELTRA_LogSearchType */
  int32_t logPosition; /**< where in the log to begin */
  VELTRA_SystemTime beginTime;
  VELTRA_SystemTime endTime;
} VELTRA_LogSearchCondition;
VELTRA_ASSERT_SIZE(VELTRA_LogSearchCondition, 72);

/** One entry of the log. */
typedef struct VELTRA_LogListEntry {
  char type[24];
  char user[32];
  char data[68];
  VELTRA_SystemTime time;
  int32_t position;
} VELTRA_LogListEntry;
VELTRA_ASSERT_SIZE(VELTRA_LogListEntry, 160);

/** The entries that a log search found. */
typedef struct VELTRA_LogSearchResult {
  int32_t count;
  VELTRA_LogListEntry entries[128];
} VELTRA_LogSearchResult;
VELTRA_ASSERT_SIZE(VELTRA_LogSearchResult, 20484);

#endif
