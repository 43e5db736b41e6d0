#include "api/export_frame.h"
#include "quarvel/alarm.h"

using namespace TQ_QUARVEL;

VELTRA_BOOL VELTRA_SetupAlarmChan(int32_t loginId) {
  return Succeeded(
      WithDevice(loginId, [](const DevicePtr& device) { return Library().alarms.SetupAlarmChan(device); }));
}

VELTRA_BOOL VELTRA_CloseAlarmChan(int32_t loginId) {
  return Succeeded(
      WithDevice(loginId, [](const DevicePtr& device) { return Library().alarms.CloseAlarmChan(device); }));
}
