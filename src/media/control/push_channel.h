// What the upload and the transparent serial channel share: each carries several kinds of data that a device
// pushes, and every kind has a callback of its own. Once made, such a channel stays with its device until the
// logout, so a start never meets one that is closing. Any thread may call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "quarvel/upload.h"
#include "runtime/callback_gate.h"
#include "runtime/user_callback.h"
#include "session/device.h"

namespace TQ_QUARVEL {

class PushChannel : public CDvrChannel {
 public:
  // Both public callback types are this one.
  using Callback = UserCallback<VELTRA_UploadCallback>;

  PushChannel(const DevicePtr& device, ChannelType type)
      : CDvrChannel(device, type), loginId_(device->LoginId()) {}

  // Also waits for a callback that runs on another thread.
  void Close() override;
  void OnRespond(ByteView data, int32_t kind) override;

 protected:
  // False, and nothing changed, when the kind has a callback.
  bool Add(int32_t kind, Callback callback);
  // Gives the kind this callback or none, and returns what it had. The old one is not running afterwards.
  std::optional<Callback> Replace(int32_t kind, std::optional<Callback> callback);
  bool IsIdle() const;

 private:
  Callback Find(int32_t kind) const;

  const int32_t loginId_;
  CallbackGate gate_;
  mutable std::mutex mutex_;
  std::map<int32_t, Callback> callbacks_;
};

// The device's channel of that class, made at the first use. Null once the device has been logged out.
template <typename Channel>
std::shared_ptr<Channel> PushChannelOf(const DevicePtr& device) {
  device->OpenChannel(std::make_shared<Channel>(device));  // Refused when there is one.
  return std::static_pointer_cast<Channel>(device->FindChannel(Channel::kType));
}

}  // namespace TQ_QUARVEL
