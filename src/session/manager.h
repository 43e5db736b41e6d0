// The sessions by login id, the application's settings, and the two threads that serve all sessions: the
// dispatcher and the keep-alive thread. There is one manager, and it is never destroyed.
//
// Any thread may call; Init and Cleanup take turns. Its lock is held only to look something up.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"
#include "quarvel/session.h"
#include "runtime/event.h"
#include "runtime/os_thread.h"
#include "session/device.h"
#include "session/dispatcher.h"
#include "session/login.h"

namespace TQ_QUARVEL {

// What the manager knows of a service above it. Called with no lock held, perhaps from inside a callback.
class IDeviceService {
 public:
  virtual ~IDeviceService() = default;

  // Stops and forgets whatever the service holds of the device, which can still be sent to.
  virtual void CloseByDevice(const DevicePtr& device) = 0;

  // The same for what belongs to no device. Called at cleanup, before the sessions are logged out.
  virtual void Cleanup() {}

  // The device's command connection was lost. Called on the delivery thread, before the application hears.
  virtual void OnSessionLost(const CDvrDevice& /*device*/) {}

  // Called about once a second by the keep-alive thread.
  virtual void HeartbeatTick() {}
};

class CDvrManager {
 public:
  // Fills the device's part of the record and leaves the rest; 0 or more, or an error code.
  using DeviceInfoQuery = std::function<int32_t(const DevicePtr& device, VELTRA_DeviceInfo& info)>;

  CDvrManager();

  // Wiring, before any other call. A logout closes the services in the order in which they were added.
  void AddService(IDeviceService& service) { services_.push_back(&service); }
  void SetDeviceInfoQuery(DeviceInfoQuery query) { queryDeviceInfo_ = std::move(query); }

  // False leaves nothing running.
  bool Init(UserCallback<VELTRA_DisconnectCallback> onDisconnect);
  void Cleanup();

  void SetConnectTime(Milliseconds wait, int32_t tries);
  void SetLocalBindAddress(std::string_view address);
  // The server takes effect at the next Init.
  void SetUserData(uint32_t type, std::string_view cloudServerName);

  // The login id, or 0. Not being initialised and bad arguments set the last error; Login stores only its
  // other failures in `*error`, LoginCloud all of them. `error` may be null.
  int32_t Login(const LoginArguments& arguments, int32_t* error);
  int32_t LoginCloud(LoginArguments arguments, int32_t* error);

  // Makes a session of the connection on which a device has registered. Follow it with Announce or Logout.
  DevicePtr AttachRegisteredDevice(SocketPtr socket, DeviceSetup setup);

  // The application has, or is about to get, this login id: from now on it hears of the session's loss, also
  // of one that has happened already.
  void Announce(int32_t loginId);

  // Fetches the device's information into the record and the session. 0 or more, or an error code.
  int32_t QueryDeviceInfo(const DevicePtr& device, VELTRA_DeviceInfo& info) const;

  // 0, or VELTRA_ERROR_INVALID_HANDLE, also for the slower of two calls at once.
  int32_t Logout(int32_t loginId);

  // Null for an unknown id.
  DevicePtr FindDevice(int32_t loginId) const;

  Dispatcher& GetDispatcher() { return dispatcher_; }

 private:
  int32_t CheckLogin(const LoginArguments& arguments) const;
  DevicePtr AddDevice(std::unique_lock<std::mutex> lock, SocketPtr socket, DeviceSetup setup);
  void OnDeviceDisconnect(const CDvrDevice& device, LinkKind link, uint32_t linkIndex);
  LoginSettings Settings() const;
  std::vector<DevicePtr> Devices() const;
  void KeepAliveThread();

  std::vector<IDeviceService*> services_;
  DeviceInfoQuery queryDeviceInfo_;

  mutable std::mutex mutex_;
  std::map<int32_t, DevicePtr> devices_;
  std::map<int32_t, bool> unannounced_;  // by login id: whether the session has been lost
  int32_t lastLoginId_ = 0;
  LoginSettings settings_;
  std::string cloudServerName_;
  bool initialised_ = false;  // stays true after a cleanup: a login then fails to connect
  bool running_ = false;

  std::optional<FineTimerResolution> timerResolution_;
  Dispatcher dispatcher_;
  COSEvent quit_{COSEvent::kManualReset};
  COSThread keepAliveThread_;
};

}  // namespace TQ_QUARVEL
