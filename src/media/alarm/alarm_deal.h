// The alarm subscriptions. Each is a channel on its device that reads the alarms and queues them for the
// dispatcher. Any thread may call; a result is 0 or an error code.
#pragma once

#include <cstdint>
#include <mutex>

#include "session/manager.h"

namespace TQ_QUARVEL {

class CAlarmDeal final : public IDeviceService {
 public:
  explicit CAlarmDeal(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

  int32_t SetupAlarmChan(const DevicePtr& device);
  int32_t CloseAlarmChan(const DevicePtr& device);

  void CloseByDevice(const DevicePtr& device) override { CloseAlarmChan(device); }

 private:
  Dispatcher& dispatcher_;
  // Makes the requests leave in the order in which the channels come and go.
  std::mutex mutex_;
};

}  // namespace TQ_QUARVEL
