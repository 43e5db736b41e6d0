#include "api/export_frame.h"
#include "quarvel/upgrade.h"
#include "session/requests/upgrade_requests.h"

using namespace TQ_QUARVEL;

namespace {

// The handle or 0. Like every control command, a start that succeeds clears the last error.
template <typename Service>
int32_t StartUpgrade(int32_t loginId, const void* source, Service&& service) {
  const int32_t handle = PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return source ? service(device) : VELTRA_ERROR_BAD_ARGUMENT;
  }));
  if (handle) StoreLastError(VELTRA_OK);
  return handle;
}

template <typename Record>
int32_t StartCloudUpgrade(int32_t loginId, const Record* record, UpgradeCallback callback) {
  return StartUpgrade(loginId, record, [&](const DevicePtr& device) {
    return Library().control.UpgradeCloud(device, CloudUpgradeRequest(device->SessionId(), *record),
                                          callback);
  });
}

}  // namespace

int32_t VELTRA_Upgrade(int32_t loginId, const char* fileName, uint32_t type, VELTRA_UpgradeCallback callback,
                       VELTRA_USER user) {
  return StartUpgrade(loginId, fileName, [&](const DevicePtr& device) {
    return Library().control.Upgrade(device, static_cast<int32_t>(type), fileName, {callback, user});
  });
}

int32_t VELTRA_Upgrade_Cloud(int32_t loginId, const VELTRA_CloudUpgradeVersion* version, uint32_t /*type*/,
                             VELTRA_UpgradeCallback callback, VELTRA_USER user) {
  return StartCloudUpgrade(loginId, version, {callback, user});
}

int32_t VELTRA_Upgrade_Cloud_V2(int32_t loginId, const VELTRA_CloudUpgradeStartReq* request,
                                uint32_t /*type*/, VELTRA_UpgradeCallback callback, VELTRA_USER user) {
  return StartCloudUpgrade(loginId, request, {callback, user});
}

int32_t VELTRA_GetUpgradeState(int32_t handle) {
  return Serve([&] { return Library().control.GetUpgradeState(handle); });
}

VELTRA_BOOL VELTRA_CloseUpgradeHandle(int32_t handle) {
  return Succeeded(Serve([&] { return Library().control.CloseUpgradeHandle(handle); }));
}

int32_t VELTRA_StopUpgrade_Cloud(int32_t handle) {
  return Guarded<int32_t>(VELTRA_ERROR_NO_RESOURCES,
                          [&] { return Library().control.CloseUpgradeHandle(handle); });
}
