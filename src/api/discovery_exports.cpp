#include <cstring>

#include "api/export_frame.h"
#include "media/discovery/ddns_query.h"
#include "media/discovery/lan_search.h"

using namespace TQ_QUARVEL;

namespace {

constexpr int32_t kStandardMode = 0;
constexpr int32_t kDdnsAnswered = 1;

template <typename Handler>
VELTRA_BOOL Search(int32_t waitMs, int32_t mode, Handler&& onFound) {
  return Guarded(false, [&] { return LanSearchDevice(Milliseconds(waitMs), mode, onFound) == VELTRA_OK; });
}

}  // namespace

VELTRA_BOOL VELTRA_SearchDevice(void* buffer, int32_t size, int32_t* length, int32_t waitMs) {
  return VELTRA_SearchDevice_IPV6(buffer, size, length, waitMs, kStandardMode);
}

VELTRA_BOOL VELTRA_SearchDevice_IPV6(void* buffer, int32_t size, int32_t* length, int32_t waitMs,
                                     int32_t mode) {
  if (size < 0 || (size > 0 && !buffer)) return RefuseArgument();
  constexpr auto kRecordSize = static_cast<int32_t>(sizeof(NetCommonConfig_V2));
  int32_t used = 0;
  const VELTRA_BOOL ran = Search(waitMs, mode, [&](const NetCommonConfig_V2& device) {
    if (size - used < kRecordSize) return false;
    std::memcpy(static_cast<uint8_t*>(buffer) + used, &device, sizeof device);
    used += kRecordSize;
    return size - used >= kRecordSize;
  });
  if (length) *length = used;
  return ran;
}

VELTRA_BOOL VELTRA_SearchDevice_V2(VELTRA_SearchCallback callback, VELTRA_USER user, int32_t waitMs) {
  if (!callback) return RefuseArgument();
  return Search(waitMs, kStandardMode, [&](const NetCommonConfig_V2& device) {
    callback(&device, user);
    return true;
  });
}

uint8_t VELTRA_CheckEncrypt(const char* mac) {
  if (!mac) StoreLastError(VELTRA_ERROR_BAD_ARGUMENT);
  return 0;
}

int32_t VELTRA_GetDDNSInfo(const VELTRA_DDNSQueryInfo* query, VELTRA_DDNSDeviceInfo* devices,
                           int32_t capacity, int32_t* count) {
  if (!query || !count || *count < 0 || (capacity > 0 && !devices)) return VELTRA_ERROR_BAD_ARGUMENT;
  return Guarded<int32_t>(VELTRA_ERROR_NO_RESOURCES, [&] {
    const auto found = QueryDDNSInfo(*query);
    if (!found) return found.Error();
    for (const DDNSDeviceInfo& device : *found) {
      if (*count < capacity) devices[(*count)++] = device;
    }
    return kDdnsAnswered;
  });
}
