// The thread that tells the application of lost connections and of device messages, one at a time and with no
// lock held. Any thread may call; Start and Stop take turns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "quarvel/session.h"
#include "runtime/callback_gate.h"
#include "runtime/os_thread.h"
#include "runtime/user_callback.h"
#include "session/channel.h"
#include "session/notice_queue.h"

namespace TQ_QUARVEL {

class Dispatcher {
 public:
  // Gives null for a session that has been logged out.
  using DeviceFinder = std::function<DevicePtr(int32_t loginId)>;

  explicit Dispatcher(DeviceFinder findDevice) : findDevice_(std::move(findDevice)) {}

  bool Start(UserCallback<VELTRA_DisconnectCallback> onDisconnect);
  // Drops what is still queued, and waits for a running callback unless that is the caller.
  void Stop();

  void SetSubDisconnectCallback(UserCallback<VELTRA_SubDisconnectCallback> callback);
  void SetMessageCallback(UserCallback<VELTRA_MessageCallback> callback);

  void OnDeviceDisconnect(int32_t loginId, LinkKind link, uint32_t linkIndex);
  // False when too many messages wait: hold the connection back and offer the message again.
  bool QueueMessage(const CDvrDevice& device, ByteView record);
  void DropDeviceMessages(int32_t loginId);

 private:
  struct Callbacks {
    UserCallback<VELTRA_DisconnectCallback> disconnect;
    UserCallback<VELTRA_SubDisconnectCallback> subDisconnect;
    UserCallback<VELTRA_MessageCallback> message;
  };

  std::shared_ptr<NoticeQueue> Queue() const;
  Callbacks CurrentCallbacks() const;
  void Deliver(const SessionLost& loss) const;
  void Deliver(const LinkLost& loss) const;
  void Deliver(const DeviceMessage& message) const;

  const DeviceFinder findDevice_;
  CallbackGate gate_;
  mutable std::mutex mutex_;
  Callbacks callbacks_;
  // Each start has its own queue: a thread that was stopped from its own callback may outlast the next start.
  std::shared_ptr<NoticeQueue> queue_ = std::make_shared<NoticeQueue>();
  COSThread thread_;
};

}  // namespace TQ_QUARVEL
