/* Searching a device's recordings, calendar and log.
 *
 * Each search blocks until the answer has come or the wait has run out, and clears the last error when it
 * succeeds. A null condition or result gives false and, unless a function says otherwise, leaves the last
 * error as it was. An answer that is unreadable or does not fit gives VELTRA_ERROR_BAD_REPLY. */
#ifndef QUARVEL_SEARCH_H
#define QUARVEL_SEARCH_H

#include "quarvel/base.h"
#include "quarvel/log.h"
#include "quarvel/stream.h"

/** What a search looks for: recordings below 10, pictures from 10 on. */
enum VELTRA_FileType {
  VELTRA_FILES_ALL = 0,
  VELTRA_FILES_ALARM = 1,
  VELTRA_FILES_MOTION = 2,
  VELTRA_FILES_REGULAR = 3,
  VELTRA_FILES_MANUAL = 4,
  VELTRA_FILES_KEY = 5,
  VELTRA_PICTURES_ALL = 10,
  VELTRA_PICTURES_ALARM = 11,
  VELTRA_PICTURES_MOTION = 12,
  VELTRA_PICTURES_REGULAR = 13,
  VELTRA_PICTURES_MANUAL = 14,
  VELTRA_PICTURES_INDEX = 15, /**< VELTRA_FindFile only */
  /** VELTRA_FindFile only: several kinds of recording, with the bit 1 << type added for each of 1 to 4. */
  VELTRA_FILES_BY_MASK = 0xFF00
};

/** One end of a time span, by the device's clock. */
typedef struct VELTRA_SearchTime {
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t hour;
  int32_t minute;
  int32_t second;
} VELTRA_SearchTime;
VELTRA_ASSERT_SIZE(VELTRA_SearchTime, 24);

/** A time span on one channel. */
typedef struct VELTRA_RecordFindInfo {
  int32_t channel;  /**< counted from 0; a search also takes 255 */
  int32_t fileType; /**< enum VELTRA_FileType */
  VELTRA_SearchTime startTime;
  VELTRA_SearchTime endTime;
  char fileName[32];
  VELTRA_WINDOW window; /**< to play the span into; a search ignores it */
  int32_t streamType;
} VELTRA_RecordFindInfo;
VELTRA_ASSERT_SIZE(VELTRA_RecordFindInfo, 104);

/** One recording or picture, as the search finds it and as playback and download take it. */
typedef struct VELTRA_RecordFileInfo {
  int32_t channel;
  int32_t size;       /**< as the device gives it */
  char fileName[108]; /**< the path on the device */
  VELTRA_SystemTime startTime;
  VELTRA_SystemTime endTime;
  int32_t reserved1;
  VELTRA_WINDOW window; /**< to play the file into; a search leaves 0 */
  int32_t streamType;
  int32_t reserved2;
} VELTRA_RecordFileInfo;
VELTRA_ASSERT_SIZE(VELTRA_RecordFileInfo, 200);

/** A time span on several channels. */
typedef struct VELTRA_RecordInfoCondition {
  int32_t highChannels; /**< a mask */
  int32_t lowChannels;  /**< a mask */
  int32_t fileType;     /**< enum VELTRA_FileType */
  VELTRA_SystemTime beginTime;
  VELTRA_SystemTime endTime;
  int32_t sync;
} VELTRA_RecordInfoCondition;
VELTRA_ASSERT_SIZE(VELTRA_RecordInfoCondition, 80);

/** The same with the channels' stream types. */
typedef struct VELTRA_SearchByTimeCondition {
  VELTRA_RecordInfoCondition span;
  uint32_t highStreamTypes;
  uint32_t lowStreamTypes;
} VELTRA_SearchByTimeCondition;
VELTRA_ASSERT_SIZE(VELTRA_SearchByTimeCondition, 88);

/** The body of the device's answer as it came, then zeros. */
typedef struct VELTRA_SearchByTimeResult {
  char body[46340];
} VELTRA_SearchByTimeResult;
VELTRA_ASSERT_SIZE(VELTRA_SearchByTimeResult, 46340);

/** What a device's disks hold. */
typedef struct VELTRA_RecordStorageInfo {
  uint8_t recording[16];       /**< a mask: channel i is bit i % 8 of byte i / 8 */
  VELTRA_SystemTime beginTime; /**< of the first recording */
  VELTRA_SystemTime endTime;   /**< of the last */
  uint32_t storageCapacity;
  uint32_t usedCapacity;
  uint8_t reserved[52];
} VELTRA_RecordStorageInfo;
VELTRA_ASSERT_SIZE(VELTRA_RecordStorageInfo, 140);

/** The month that VELTRA_SearchCalendar asks about. */
typedef struct VELTRA_CalendarCondition {
  int32_t year;
  int32_t month;
  int32_t fileType; /**< enum VELTRA_FileType */
} VELTRA_CalendarCondition;
VELTRA_ASSERT_SIZE(VELTRA_CalendarCondition, 12);

/** Lists the files of a time span; one answer holds at most 64. With more than `capacity`, none is delivered,
 * the last error is VELTRA_ERROR_BAD_REPLY and `count` says how many there were. A channel that the device
 * lacks gives VELTRA_ERROR_OPEN_CHANNEL. */
VELTRA_API VELTRA_BOOL VELTRA_FindFile(int32_t loginId, const VELTRA_RecordFindInfo* condition,
                                       VELTRA_RecordFileInfo* files, int32_t capacity, int32_t* count,
                                       uint32_t waitMs);

/** Asks what several channels have recorded in a time span. */
VELTRA_API VELTRA_BOOL VELTRA_FindFileByTime(int32_t loginId, const VELTRA_SearchByTimeCondition* condition,
                                             VELTRA_SearchByTimeResult* result, uint32_t waitMs);

/** Asks which channels are recording and how full the disks are. */
VELTRA_API VELTRA_BOOL VELTRA_RecordInfo(int32_t loginId, const VELTRA_RecordInfoCondition* condition,
                                         VELTRA_RecordStorageInfo* result, uint32_t waitMs);

/** Gives the device's mask of the days of a month that have files. A null `days` gives
 * VELTRA_ERROR_BAD_ARGUMENT. */
VELTRA_API VELTRA_BOOL VELTRA_SearchCalendar(int32_t loginId, const VELTRA_CalendarCondition* condition,
                                             uint32_t* days, uint32_t waitMs);

/** Reads up to 128 entries of the log; waits up to 10 seconds. To read on, search again from the position of
 * the last entry. A `size` other than the result's gives VELTRA_ERROR_BAD_REPLY, a null result
 * VELTRA_ERROR_BAD_ARGUMENT. */
VELTRA_API VELTRA_BOOL VELTRA_FindDVRLog(int32_t loginId, const VELTRA_LogSearchCondition* condition,
                                         VELTRA_LogSearchResult* result, uint32_t size);

#endif
