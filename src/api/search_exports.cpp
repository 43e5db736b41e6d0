#include <algorithm>
#include <cstring>

#include "api/export_frame.h"
#include "config/device_config.h"
#include "quarvel/search.h"

using namespace TQ_QUARVEL;

namespace {

// Missing arguments give false without a code, and a success clears the last error.
template <typename Search>
VELTRA_BOOL Searched(int32_t loginId, bool hasArguments, Search search) {
  const auto result =
      WithDevice(loginId, [&](const DevicePtr& device) { return hasArguments ? search(device) : VELTRA_OK; });
  if (!hasArguments || !Succeeded(result)) return VELTRA_FALSE;
  StoreLastError(VELTRA_OK);
  return VELTRA_TRUE;
}

}  // namespace

VELTRA_BOOL VELTRA_FindFile(int32_t loginId, const VELTRA_RecordFindInfo* condition,
                            VELTRA_RecordFileInfo* files, int32_t capacity, int32_t* count, uint32_t waitMs) {
  return Searched(loginId, condition && files && capacity > 0 && count,
                  [&](const DevicePtr& device) -> int32_t {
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
  return Searched(loginId, condition && result, [&](const DevicePtr& device) {
    return Cdeviceconfig::FindFileByTime(device, *condition, *result, Milliseconds(waitMs));
  });
}

VELTRA_BOOL VELTRA_RecordInfo(int32_t loginId, const VELTRA_RecordInfoCondition* condition,
                              VELTRA_RecordStorageInfo* result, uint32_t waitMs) {
  return Searched(loginId, condition && result, [&](const DevicePtr& device) {
    return Cdeviceconfig::RecordInfo(device, *condition, *result, Milliseconds(waitMs));
  });
}

VELTRA_BOOL VELTRA_SearchCalendar(int32_t loginId, const VELTRA_CalendarCondition* condition, uint32_t* days,
                                  uint32_t waitMs) {
  if (days) *days = 0;
  return Searched(loginId, condition || !days, [&](const DevicePtr& device) {
    return days ? Cdeviceconfig::SearchCalendar(device, *condition, *days, Milliseconds(waitMs))
                : VELTRA_ERROR_BAD_ARGUMENT;
  });
}

VELTRA_BOOL VELTRA_FindDVRLog(int32_t loginId, const VELTRA_LogSearchCondition* condition,
                              VELTRA_LogSearchResult* result, uint32_t size) {
  const bool usable = result && size == sizeof *result;
  if (usable) std::memset(result, 0, size);
  return Searched(loginId, condition || !usable, [&](const DevicePtr& device) -> int32_t {
    if (!usable) return size == sizeof *result ? VELTRA_ERROR_BAD_ARGUMENT : VELTRA_ERROR_BAD_REPLY;
    return Cdeviceconfig::FindDVRLog(device, *condition, *result);
  });
}
