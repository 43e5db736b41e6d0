// Searches of a device's recordings and log: conditions, results and their codecs.
// Any thread may use them.
#pragma once

#include "exchange/codec.h"
#include "quarvel/log.h"

namespace TQ_QUARVEL {

using LogSearchCondition = VELTRA_LogSearchCondition;
using LogListEntry = VELTRA_LogListEntry;
using LogList = VELTRA_LogSearchResult;  // Its texts are read as they travel, in UTF-8.

struct SearchCondition {
  int32_t channel = 0;
  char type[24] = {};
  char event[32] = {};
  uint32_t driverTypeMask = 0;
  SystemTime beginTime{};
  SystemTime endTime{};
  uint32_t streamType = 0;
};

struct SearchByTime {
  int32_t highChannel = 0;
  int32_t lowChannel = 0;
  char type[24] = {};
  char event[32] = {};
  SystemTime beginTime{};
  SystemTime endTime{};
  int32_t sync = 0;
  uint32_t highStreamType = 0;
  uint32_t lowStreamType = 0;
};

struct FileListEntry {
  int32_t diskNo = 0;
  int32_t serialNo = 0;
  uint32_t fileLength = 0;
  char fileName[108] = {};
  SystemTime beginTime{};
  SystemTime endTime{};
};

struct FileList {
  static constexpr size_t kCapacity = 64;  // All that one answer lists.

  int32_t count = 0;
  FileListEntry entries[kCapacity];
};

struct SearchCalendar {
  int32_t year = 0;
  int32_t month = 0;
  char fileType[8] = {};
  char event[8] = {};
  char rev[16] = {};
};

struct SearchCalendarMask {
  uint32_t mask = 0;  // The days of the month that have recordings.
};

void Exchange(CFieldExchanger json, SearchCondition& record);
void Exchange(CFieldExchanger json, SearchByTime& record);
void Exchange(CFieldExchanger json, FileListEntry& record);
void Exchange(CFieldExchanger json, FileList& record);
void Exchange(CFieldExchanger json, LogSearchCondition& record);
void Exchange(CFieldExchanger json, LogListEntry& record);
void Exchange(CFieldExchanger json, LogList& record);
void Exchange(CFieldExchanger json, SearchCalendar& record);
void Exchange(CFieldExchanger json, SearchCalendarMask& record);

}  // namespace TQ_QUARVEL
