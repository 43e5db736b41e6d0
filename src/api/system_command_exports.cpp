#include <cstring>

#include "api/export_frame.h"
#include "config/device_config.h"
#include "quarvel/system_commands.h"

using namespace TQ_QUARVEL;

VELTRA_BOOL VELTRA_ControlDVR(int32_t loginId, uint32_t type, uint32_t waitMs) {
  return Succeeded(WithDevice(loginId, [&](const DevicePtr& device) {
    return Cdeviceconfig::ControlDVR(device, type, Milliseconds(waitMs));
  }));
}

VELTRA_BOOL VELTRA_ClickKey(int32_t loginId, const VELTRA_NetKeyBoardData* key) {
  return Succeeded(WithDevice(loginId, [&](const DevicePtr& device) {
    return key ? Cdeviceconfig::ClickKey(device, *key) : VELTRA_ERROR_BAD_ARGUMENT;
  }));
}

VELTRA_BOOL VELTRA_SendNetAlarmMsg(int32_t loginId, const VELTRA_NetAlarmInfo* alarm) {
  return Succeeded(WithDevice(loginId, [&](const DevicePtr& device) {
    return alarm ? Cdeviceconfig::SendNetAlarmMsg(device, *alarm) : VELTRA_ERROR_BAD_ARGUMENT;
  }));
}

int32_t VELTRA_StorageManage(int32_t loginId, const VELTRA_StorageDeviceControl* command) {
  return NonZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return command ? Cdeviceconfig::StorageManage(device, *command) : VELTRA_ERROR_BAD_ARGUMENT;
  }));
}

VELTRA_BOOL VELTRA_ControlFile(int32_t loginId, const VELTRA_FileControlRequest* request, uint32_t waitMs) {
  return Succeeded(WithDevice(loginId, [&](const DevicePtr& device) -> int32_t {
    // A path that was cut would name something else to delete.
    if (!request || !std::memchr(request->path, '\0', sizeof request->path)) return VELTRA_ERROR_BAD_ARGUMENT;
    return Cdeviceconfig::ControlFile(device, request->action, request->path, Milliseconds(waitMs));
  }));
}
