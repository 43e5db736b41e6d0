#include "media/control/dev_control.h"

#include <utility>

#include "quarvel/errors.h"
#include "session/requests/upgrade_requests.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kUpgradeWait{50000};
constexpr Milliseconds kCloudUpgradeWait{30000};

}  // namespace

int32_t CDevControl::Upgrade(const DevicePtr& device, int32_t type, std::string_view fileName,
                             UpgradeCallback callback) {
  auto image = FirmwareImage::Open(fileName);
  if (!image) return image.Error();
  return StartUpgrade(device, std::make_shared<CDvrUpgradeChannel>(device, callback, std::move(*image)),
                      UpgradeStartRequest(device->SessionId(), type), kUpgradeWait);
}

int32_t CDevControl::UpgradeCloud(const DevicePtr& device, const Request& request, UpgradeCallback callback) {
  return StartUpgrade(device, std::make_shared<CDvrUpgradeChannel>(device, callback, std::nullopt), request,
                      kCloudUpgradeWait);
}

int32_t CDevControl::StartUpgrade(const DevicePtr& device, const UpgradePtr& upgrade, const Request& request,
                                  Milliseconds wait) {
  if (const int32_t error = File(*device, upgrade)) return error;
  const int32_t handle = upgrade->Context().Handle();
  const int32_t error = upgrade->Start(device, request, wait);
  if (error) CloseUpgradeHandle(handle);
  return error ? error : handle;
}

int32_t CDevControl::File(const CDvrDevice& device, const UpgradePtr& upgrade) {
  const std::lock_guard lock(mutex_);
  if (device.IsLoggedOut()) return VELTRA_ERROR_INVALID_HANDLE;
  // The device would take the blocks of two images for one.
  for (const auto& [handle, other] : upgrades_) {
    if (other->Context().LoginId() == device.LoginId() && other->IsSending()) {
      return VELTRA_ERROR_CHANNEL_IN_USE;
    }
  }
  upgrades_.emplace(upgrade->Context().Handle(), upgrade);
  return VELTRA_OK;
}

int32_t CDevControl::GetUpgradeState(int32_t handle) const {
  const UpgradePtr upgrade = Find(handle);
  if (!upgrade) return VELTRA_ERROR_INVALID_HANDLE;
  return upgrade->Context().State();
}

int32_t CDevControl::CloseUpgradeHandle(int32_t handle) {
  // It stays listed while it closes, so that a logout meanwhile waits for its callback too.
  if (const UpgradePtr upgrade = Find(handle)) {
    upgrade->Close();
    const std::lock_guard lock(mutex_);
    if (upgrades_.erase(handle) > 0) return VELTRA_OK;
  }
  return VELTRA_ERROR_INVALID_HANDLE;
}

void CDevControl::CloseByDevice(const DevicePtr& device) {
  while (const UpgradePtr upgrade = FindAnyOf(*device)) CloseUpgradeHandle(upgrade->Context().Handle());
  for (const ChannelType type : {ChannelType::kUpload, ChannelType::kTransparent}) {
    if (const ChannelPtr channel = device->FindChannel(type)) channel->Close();
  }
}

CDevControl::UpgradePtr CDevControl::Find(int32_t handle) const {
  const std::lock_guard lock(mutex_);
  const auto found = upgrades_.find(handle);
  return found == upgrades_.end() ? nullptr : found->second;
}

CDevControl::UpgradePtr CDevControl::FindAnyOf(const CDvrDevice& device) const {
  const std::lock_guard lock(mutex_);
  for (const auto& [handle, upgrade] : upgrades_) {
    if (upgrade->Context().LoginId() == device.LoginId()) return upgrade;
  }
  return nullptr;
}

}  // namespace TQ_QUARVEL
