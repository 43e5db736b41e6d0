#include "api/export_frame.h"
#include "quarvel/ptz.h"

using namespace TQ_QUARVEL;

namespace {

constexpr int32_t kLastPositionChannel = 64;

}  // namespace

VELTRA_BOOL VELTRA_PTZControlEx(int32_t loginId, int32_t channel, uint32_t command, uint32_t value1,
                                uint32_t value2, uint32_t value3, VELTRA_BOOL stop) {
  const PtzOrder order{
      .channel = channel,
      .command = static_cast<int32_t>(command),
      .values = {static_cast<int32_t>(value1), static_cast<int32_t>(value2), static_cast<int32_t>(value3)},
      .stop = stop != 0};
  return Succeeded(
      WithDevice(loginId, [&](const DevicePtr& device) { return Library().live.PTZControl(device, order); }));
}

VELTRA_BOOL VELTRA_PTZControl(int32_t loginId, int32_t channel, uint32_t command, VELTRA_BOOL stop,
                              int32_t speed) {
  return VELTRA_PTZControlEx(loginId, channel, command, static_cast<uint32_t>(speed), 0, 0, stop);
}

VELTRA_BOOL VELTRA_PTZPostion(int32_t loginId, int32_t channel, const VELTRA_PTZArea* area) {
  return Succeeded(WithDevice(loginId, [&](const DevicePtr& device) -> int32_t {
    if (!area || channel < 0 || channel > kLastPositionChannel) return VELTRA_ERROR_BAD_ARGUMENT;
    return Library().live.PTZControl(
        device, {channel, VELTRA_PTZ_POSITION, {area->left, area->top, area->right, area->bottom}});
  }));
}
