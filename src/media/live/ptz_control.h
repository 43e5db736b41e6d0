// Sends camera commands, and repeats each movement until it is stopped. Any thread may call.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "session/channel.h"
#include "session/requests/ptz_requests.h"

namespace TQ_QUARVEL {

class PtzControl {
 public:
  // 0 or an error code; VELTRA_ERROR_INVALID_HANDLE for a stop that was sent while nothing moved.
  int32_t SendPTZCommand(const DevicePtr& device, const PtzOrder& order);

  void CloseByDevice(const DevicePtr& device);

 private:
  // At most one for each device and channel.
  struct PTZRepeatEntry {
    DevicePtr device;
    PtzOrder order;
  };

  int32_t StartPTZRepeat(const DevicePtr& device, const PtzOrder& order);
  bool StopPTZRepeat(const DevicePtr& device, int32_t channel);
  void ResendPTZCommands();

  // Held while sending, so that no repetition can follow the stop of its movement.
  std::mutex mutex_;
  std::vector<PTZRepeatEntry> repeats_;
  std::optional<int32_t> timerId_;
};

}  // namespace TQ_QUARVEL
