#include "media/live/ptz_control.h"

#include <utility>

#include "quarvel/errors.h"
#include "runtime/handles.h"
#include "runtime/timer_table.h"
#include "session/device.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kRepeatInterval{300};

bool Send(const CDvrDevice& device, const PtzOrder& order) {
  return device.Send(PtzRequest(device.SessionId(), order));
}

}  // namespace

int32_t PtzControl::SendPTZCommand(const DevicePtr& device, const PtzOrder& order) {
  const std::lock_guard lock(mutex_);
  if (device->IsLoggedOut()) return VELTRA_ERROR_INVALID_HANDLE;
  const bool wasMoving = order.IsMovement() && StopPTZRepeat(device, order.channel);
  if (!Send(*device, order)) return VELTRA_ERROR_OPEN_CHANNEL;
  if (!order.IsMovement()) return VELTRA_OK;
  if (!order.stop) return StartPTZRepeat(device, order);
  return wasMoving ? VELTRA_OK : VELTRA_ERROR_INVALID_HANDLE;
}

int32_t PtzControl::StartPTZRepeat(const DevicePtr& device, const PtzOrder& order) {
  repeats_.push_back({device, order});
  if (timerId_) return VELTRA_OK;
  const int32_t id = NextHandle();
  if (!CParaTimerImp::Instance().SetTimer(id, kRepeatInterval, [this](int32_t) { ResendPTZCommands(); })) {
    return VELTRA_ERROR_NO_RESOURCES;
  }
  timerId_ = id;
  return VELTRA_OK;
}

bool PtzControl::StopPTZRepeat(const DevicePtr& device, int32_t channel) {
  return std::erase_if(repeats_, [&](const PTZRepeatEntry& entry) {
           return entry.device == device && entry.order.channel == channel;
         }) > 0;
}

void PtzControl::ResendPTZCommands() {
  const std::lock_guard lock(mutex_);
  for (const PTZRepeatEntry& entry : repeats_) Send(*entry.device, entry.order);
}

void PtzControl::CloseByDevice(const DevicePtr& device) {
  std::unique_lock lock(mutex_);
  std::erase_if(repeats_, [&](const PTZRepeatEntry& entry) { return entry.device == device; });
  if (!repeats_.empty()) return;
  const std::optional<int32_t> idle = std::exchange(timerId_, std::nullopt);
  // Killing waits for a running repetition, which takes the lock.
  lock.unlock();
  if (idle) CParaTimerImp::Instance().KillTimer(*idle);
}

}  // namespace TQ_QUARVEL
