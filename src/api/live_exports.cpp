#include "api/export_frame.h"
#include "quarvel/live.h"

using namespace TQ_QUARVEL;

namespace {

VELTRA_BOOL AddCallback(int32_t handle, const RealDataCallback& callback) {
  return Succeeded(Serve([&] { return Library().live.SetRealDataCallBack(handle, callback); }));
}

VELTRA_BOOL RemoveCallback(int32_t handle, const RealDataCallback& callback) {
  return Succeeded(Serve([&] { return Library().live.DelRealDataCallBack(handle, callback); }));
}

}  // namespace

int32_t VELTRA_RealPlay(int32_t loginId, const VELTRA_RealPlayInfo* info) {
  return PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) -> int32_t {
    if (!info) return VELTRA_ERROR_BAD_ARGUMENT;
    return Library().live.RealPlay(device, {info->channel, info->streamType, info->combineMode},
                                   info->window);
  }));
}

VELTRA_BOOL VELTRA_StopRealPlay(int32_t handle, VELTRA_WINDOW window) {
  return Succeeded(Serve([&] { return Library().live.StopRealPlay(handle, window); }));
}

VELTRA_BOOL VELTRA_PauseRealPlay(int32_t handle, VELTRA_BOOL pause) {
  return Succeeded(Serve([&] { return Library().live.PauseRealPlay(handle, pause != 0); }));
}

VELTRA_BOOL VELTRA_SetRealDataCallBack(int32_t handle, VELTRA_RealDataCallback callback, VELTRA_USER user) {
  return AddCallback(handle, {.onData = callback, .user = user});
}

VELTRA_BOOL VELTRA_DelRealDataCallBack(int32_t handle, VELTRA_RealDataCallback callback, VELTRA_USER user) {
  return RemoveCallback(handle, {.onData = callback, .user = user});
}

VELTRA_BOOL VELTRA_SetRealDataCallBack_V2(int32_t handle, VELTRA_RealFrameCallback callback,
                                          VELTRA_USER user) {
  return AddCallback(handle, {.onFrame = callback, .user = user});
}

VELTRA_BOOL VELTRA_DelRealDataCallBack_V2(int32_t handle, VELTRA_RealFrameCallback callback,
                                          VELTRA_USER user) {
  return RemoveCallback(handle, {.onFrame = callback, .user = user});
}
