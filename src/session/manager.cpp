#include "session/manager.h"

#include <string_view>
#include <utility>

#include "quarvel/errors.h"
#include "runtime/last_error.h"
#include "transport/iocp.h"
#include "transport/nat_service.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kFirstHeartbeat{500};
constexpr Milliseconds kHeartbeatInterval{1000};
constexpr size_t kMaxUserNameLength = 64;
constexpr size_t kMaxBindAddressLength = 63;
constexpr size_t kMaxCloudServerNameLength = 49;

void Report(int32_t* error, int32_t code) {
  if (error) *error = code;
}

}  // namespace

CDvrManager::CDvrManager()
    : cloudServerName_(BuiltInCloudDefaults().serverName),
      dispatcher_([this](int32_t loginId) { return FindDevice(loginId); }) {}

bool CDvrManager::Init(UserCallback<VELTRA_DisconnectCallback> onDisconnect) {
  timerResolution_.emplace();
  if (IocpStartup() != kSocketOk || !dispatcher_.Start(onDisconnect) ||
      !keepAliveThread_.Start("KeepAlive", [this] { KeepAliveThread(); })) {
    Cleanup();
    return false;
  }
  const std::lock_guard lock(mutex_);
  StartNatService(cloudServerName_);
  settings_.localBind = {};
  initialised_ = true;
  running_ = true;
  return true;
}

void CDvrManager::Cleanup() {
  {
    const std::lock_guard lock(mutex_);
    running_ = false;
  }
  for (IDeviceService* service : services_) service->Cleanup();
  quit_.Set();
  dispatcher_.Stop();
  keepAliveThread_.Join();
  quit_.Reset();
  for (const DevicePtr& device : Devices()) Logout(device->LoginId());
  StopNatService();
  IocpCleanup();
  timerResolution_.reset();
}

void CDvrManager::SetConnectTime(Milliseconds wait, int32_t tries) {
  const std::lock_guard lock(mutex_);
  settings_.connectWait = wait;
  settings_.connectTries = tries;
}

void CDvrManager::SetLocalBindAddress(std::string_view address) {
  const std::lock_guard lock(mutex_);
  settings_.localBind = {std::string(address.substr(0, kMaxBindAddressLength))};
}

void CDvrManager::SetUserData(uint32_t type, std::string_view cloudServerName) {
  const std::lock_guard lock(mutex_);
  settings_.userDataType = type;
  cloudServerName_ = cloudServerName.substr(0, kMaxCloudServerNameLength);
}

int32_t CDvrManager::CheckLogin(const LoginArguments& arguments) const {
  const std::lock_guard lock(mutex_);
  if (!initialised_) return VELTRA_ERROR_NOT_INITIALIZED;
  const bool valid = arguments.address && arguments.userName &&
                     std::string_view(arguments.userName).size() <= kMaxUserNameLength;
  return valid ? VELTRA_OK : VELTRA_ERROR_BAD_ARGUMENT;
}

int32_t CDvrManager::Login(const LoginArguments& arguments, int32_t* error) {
  if (const int32_t refusal = CheckLogin(arguments)) {
    StoreLastError(refusal);
    return 0;
  }
  auto accepted = LoginDevice(arguments, Settings());
  if (!accepted) {
    Report(error, accepted.Error());
    return 0;
  }
  std::unique_lock lock(mutex_);
  Report(error, running_ ? VELTRA_OK : VELTRA_ERROR_CONNECT);
  if (!running_) return 0;  // A cleanup has overtaken this login.
  const DevicePtr device =
      AddDevice(std::move(lock), std::move(accepted->socket), std::move(accepted->setup));

  if (VELTRA_DeviceInfo* info = arguments.info; info && QueryDeviceInfo(device, *info) < 0) {
    info->videoInChannels = info->alarmInChannels = device->GetLoginInfo().channelNum;
    device->SetDeviceInfo({.videoInChannels = info->videoInChannels});
  }
  Announce(device->LoginId());
  return device->LoginId();
}

int32_t CDvrManager::LoginCloud(LoginArguments arguments, int32_t* error) {
  int32_t refusal = CheckLogin(arguments);
  if (!refusal && !arguments.password) refusal = VELTRA_ERROR_BAD_ARGUMENT;
  if (refusal) {
    StoreLastError(refusal);
    Report(error, refusal);
    return 0;
  }
  arguments.port = 0;
  arguments.connectType = ConnectType::kP2p;
  return Login(arguments, error);
}

DevicePtr CDvrManager::AttachRegisteredDevice(SocketPtr socket, DeviceSetup setup) {
  return AddDevice(std::unique_lock(mutex_), std::move(socket), std::move(setup));
}

DevicePtr CDvrManager::AddDevice(std::unique_lock<std::mutex> lock, SocketPtr socket, DeviceSetup setup) {
  auto device = std::make_shared<CDvrDevice>(++lastLoginId_, std::move(setup), std::move(socket),
                                             std::bind_front(&CDvrManager::OnDeviceDisconnect, this));
  devices_.emplace(device->LoginId(), device);
  unannounced_.emplace(device->LoginId(), false);
  lock.unlock();
  device->Start();
  return device;
}

void CDvrManager::Announce(int32_t loginId) {
  std::unique_lock lock(mutex_);
  const auto session = unannounced_.extract(loginId);
  lock.unlock();
  if (session && session.mapped()) dispatcher_.OnDeviceDisconnect(loginId, LinkKind::kMain, 0);
}

void CDvrManager::OnDeviceDisconnect(const CDvrDevice& device, LinkKind link, uint32_t linkIndex) {
  if (link == LinkKind::kMain) {
    for (IDeviceService* service : services_) service->OnSessionLost(device);
    const std::lock_guard lock(mutex_);
    if (const auto session = unannounced_.find(device.LoginId()); session != unannounced_.end()) {
      session->second = true;
      return;
    }
  }
  dispatcher_.OnDeviceDisconnect(device.LoginId(), link, linkIndex);
}

int32_t CDvrManager::QueryDeviceInfo(const DevicePtr& device, VELTRA_DeviceInfo& info) const {
  const int32_t result = queryDeviceInfo_ ? queryDeviceInfo_(device, info) : VELTRA_ERROR_GENERAL;
  if (result < 0) return result;
  info.deviceType = device->GetLoginInfo().deviceType;
  device->SetDeviceInfo(info);
  return result;
}

int32_t CDvrManager::Logout(int32_t loginId) {
  std::unique_lock lock(mutex_);
  const auto entry = devices_.extract(loginId);
  unannounced_.erase(loginId);
  lock.unlock();
  if (!entry) return VELTRA_ERROR_INVALID_HANDLE;

  const DevicePtr& device = entry.mapped();
  device->BeginLogout();
  dispatcher_.DropDeviceMessages(loginId);
  for (IDeviceService* service : services_) RunGuarded([&] { service->CloseByDevice(device); });
  device->CloseAllConnections();
  return VELTRA_OK;
}

DevicePtr CDvrManager::FindDevice(int32_t loginId) const {
  const std::lock_guard lock(mutex_);
  const auto found = devices_.find(loginId);
  return found == devices_.end() ? nullptr : found->second;
}

LoginSettings CDvrManager::Settings() const {
  const std::lock_guard lock(mutex_);
  return settings_;
}

std::vector<DevicePtr> CDvrManager::Devices() const {
  const std::lock_guard lock(mutex_);
  std::vector<DevicePtr> devices;
  devices.reserve(devices_.size());
  for (const auto& [loginId, device] : devices_) devices.push_back(device);
  return devices;
}

void CDvrManager::KeepAliveThread() {
  for (Milliseconds pause = kFirstHeartbeat; !quit_.Wait(pause); pause = kHeartbeatInterval) {
    RunGuarded([this] {
      for (IDeviceService* service : services_) service->HeartbeatTick();
      for (const DevicePtr& device : Devices()) device->HeartbeatTick();
    });
  }
}

}  // namespace TQ_QUARVEL
