#include "session/dispatcher.h"

#include <algorithm>
#include <string>

#include "quarvel/alarm.h"
#include "session/device.h"

namespace TQ_QUARVEL {
namespace {

constexpr size_t kMessageSize = sizeof(VELTRA_AlarmInfo);
constexpr size_t kRelayedMessageSize = 232;

}  // namespace

bool Dispatcher::Start(UserCallback<VELTRA_DisconnectCallback> onDisconnect) {
  auto queue = std::make_shared<NoticeQueue>();
  {
    const std::lock_guard lock(mutex_);
    callbacks_.disconnect = onDisconnect;
    queue_ = queue;
  }
  return thread_.Start("Dispatcher", [this, queue] {
    while (const auto notice = queue->Take()) {
      RunGuarded(
          [&] { gate_.Pass([&] { std::visit([this](const auto& each) { Deliver(each); }, *notice); }); });
    }
  });
}

void Dispatcher::Stop() {
  Queue()->Shut();
  {
    // The application may be gone with its user words by the next start.
    const std::lock_guard lock(mutex_);
    callbacks_ = {};
  }
  // A callback that cleans up must not wait for the dispatcher, whose own callback may be waiting for it.
  if (CallbackGate::InCallback()) {
    gate_.Drain();
    thread_.Retire();
  } else {
    thread_.Join();
  }
}

void Dispatcher::SetSubDisconnectCallback(UserCallback<VELTRA_SubDisconnectCallback> callback) {
  const std::lock_guard lock(mutex_);
  callbacks_.subDisconnect = callback;
}

void Dispatcher::SetMessageCallback(UserCallback<VELTRA_MessageCallback> callback) {
  const std::lock_guard lock(mutex_);
  callbacks_.message = callback;
}

void Dispatcher::OnDeviceDisconnect(int32_t loginId, LinkKind link, uint32_t linkIndex) {
  if (link == LinkKind::kMain) {
    Queue()->Add(SessionLost{loginId});
  } else {
    Queue()->Add(LinkLost{loginId, link, linkIndex});
  }
}

bool Dispatcher::QueueMessage(const CDvrDevice& device, ByteView record) {
  if (device.IsLoggedOut()) return true;
  Bytes payload(device.IsRelayed() ? kRelayedMessageSize : kMessageSize);
  std::copy_n(record.begin(), std::min(record.size(), payload.size()), payload.begin());
  return Queue()->Add(DeviceMessage{device.LoginId(), std::move(payload)});
}

void Dispatcher::DropDeviceMessages(int32_t loginId) { Queue()->DropDeviceMessages(loginId); }

std::shared_ptr<NoticeQueue> Dispatcher::Queue() const {
  const std::lock_guard lock(mutex_);
  return queue_;
}

Dispatcher::Callbacks Dispatcher::CurrentCallbacks() const {
  const std::lock_guard lock(mutex_);
  return callbacks_;
}

void Dispatcher::Deliver(const SessionLost& loss) const {
  const auto callback = CurrentCallbacks().disconnect;
  const DevicePtr device = findDevice_(loss.loginId);
  if (!callback.function || !device) return;
  const Endpoint remote = device->Remote();
  callback.function(loss.loginId, remote.address.c_str(), remote.port, callback.user);
}

void Dispatcher::Deliver(const LinkLost& loss) const {
  const auto callback = CurrentCallbacks().subDisconnect;
  if (!callback.function) return;
  callback.function(loss.loginId, static_cast<int32_t>(loss.link), static_cast<int32_t>(loss.linkIndex),
                    callback.user);
}

void Dispatcher::Deliver(const DeviceMessage& message) const {
  const auto callback = CurrentCallbacks().message;
  if (!callback.function) return;
  const int32_t loginId = findDevice_(message.loginId) ? message.loginId : 0;
  callback.function(loginId, message.payload.data(), static_cast<uint32_t>(message.payload.size()),
                    callback.user, VELTRA_MESSAGE_KIND);
}

}  // namespace TQ_QUARVEL
