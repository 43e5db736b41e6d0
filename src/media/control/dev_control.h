// The part of device control that outlives a call: the upgrades by handle, and at logout the channels that
// still call the application. Any thread may call. The commands that keep nothing are plain functions beside
// this file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "media/control/upgrade_channel.h"
#include "session/manager.h"

namespace TQ_QUARVEL {

class CDevControl final : public IDeviceService {
 public:
  // Both give the handle or an error code. `request` is a CloudUpgradeRequest.
  int32_t Upgrade(const DevicePtr& device, int32_t type, std::string_view fileName, UpgradeCallback callback);
  int32_t UpgradeCloud(const DevicePtr& device, const Request& request, UpgradeCallback callback);

  // A VELTRA_UpgradeState or VELTRA_ERROR_INVALID_HANDLE.
  int32_t GetUpgradeState(int32_t handle) const;
  // 0 or VELTRA_ERROR_INVALID_HANDLE.
  int32_t CloseUpgradeHandle(int32_t handle);

  void CloseByDevice(const DevicePtr& device) override;

 private:
  using UpgradePtr = std::shared_ptr<CDvrUpgradeChannel>;

  int32_t StartUpgrade(const DevicePtr& device, const UpgradePtr& upgrade, const Request& request,
                       Milliseconds wait);
  int32_t File(const CDvrDevice& device, const UpgradePtr& upgrade);
  UpgradePtr Find(int32_t handle) const;
  UpgradePtr FindAnyOf(const CDvrDevice& device) const;

  mutable std::mutex mutex_;
  std::map<int32_t, UpgradePtr> upgrades_;
};

}  // namespace TQ_QUARVEL
