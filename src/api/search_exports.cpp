#include <algorithm>
#include <cstring>

#include "api/export_frame.h"
#include "config/device_config.h"
#include "quarvel/search.h"

using namespace TQ_QUARVEL;

VELTRA_BOOL VELTRA_FindFile(int32_t loginId, const VELTRA_RecordFindInfo* condition,
                            VELTRA_RecordFileInfo* files, int32_t capacity, int32_t* count, uint32_t waitMs) {
  return Command(loginId, [&](const DevicePtr& device) -> int32_t {
    if (!condition || !files || capacity <= 0 || !count) return kDeclined;
    *count = 0;
    const auto found = Cdeviceconfig::FindFile(device, *condition, Milliseconds(waitMs));
    if (!found) return found.Error();
    *count = static_cast<int32_t>(found->size());
    if (*count > capacity) return VELTRA_ERROR_BAD_REPLY;
    std::copy(found->begin(), found->end(), files);
    return VELTRA_OK;
  });
}

VELTRA_BOOL VELTRA_FindFileByTime(int32_t loginId, const VELTRA_SearchByTimeCondition* condition,
                                  VELTRA_SearchByTimeResult* result, uint32_t waitMs) {
  return Command(loginId, [&](const DevicePtr& device) {
    if (!condition || !result) return kDeclined;
    return Cdeviceconfig::FindFileByTime(device, *condition, *result, Milliseconds(waitMs));
  });
}

VELTRA_BOOL VELTRA_RecordInfo(int32_t loginId, const VELTRA_RecordInfoCondition* condition,
                              VELTRA_RecordStorageInfo* result, uint32_t waitMs) {
  return Command(loginId, [&](const DevicePtr& device) {
    if (!condition || !result) return kDeclined;
    return Cdeviceconfig::RecordInfo(device, *condition, *result, Milliseconds(waitMs));
  });
}

VELTRA_BOOL VELTRA_SearchCalendar(int32_t loginId, const VELTRA_CalendarCondition* condition, uint32_t* days,
                                  uint32_t waitMs) {
  if (days) *days = 0;
  return Command(loginId, [&](const DevicePtr& device) -> int32_t {
    if (!days) return VELTRA_ERROR_BAD_ARGUMENT;
    if (!condition) return kDeclined;
    return Cdeviceconfig::SearchCalendar(device, *condition, *days, Milliseconds(waitMs));
  });
}

VELTRA_BOOL VELTRA_FindDVRLog(int32_t loginId, const VELTRA_LogSearchCondition* condition,
                              VELTRA_LogSearchResult* result, uint32_t size) {
  return Command(loginId, [&](const DevicePtr& device) -> int32_t {
    if (size != sizeof *result) return VELTRA_ERROR_BAD_REPLY;
    if (!result) return VELTRA_ERROR_BAD_ARGUMENT;
    std::memset(result, 0, size);
    return condition ? Cdeviceconfig::FindDVRLog(device, *condition, *result) : kDeclined;
  });
}
