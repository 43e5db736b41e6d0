// One talk with a device: claims its connection, starts and stops it, and carries the audio both ways. Any
// thread may call.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/callback_gate.h"
#include "session/channel.h"

namespace TQ_QUARVEL {

class CDvrTalkChannel final : public CDvrChannel, public std::enable_shared_from_this<CDvrTalkChannel> {
 public:
  // Takes the device's audio on the delivery thread.
  using Listener = std::function<void(ByteView audio)>;

  CDvrTalkChannel(const DevicePtr& device, Listener listener);

  std::weak_ptr<CallbackGate> Gate() const { return gate_; }

  // 0 or an error code. Stop must follow either way.
  int32_t Start(const DevicePtr& device);
  bool SendTalkData(ByteView audio) const;
  // Waits for the listener, and briefly for the device's answer.
  void Stop();

  PacketVerdict OnData(ByteView audio) override;

 private:
  const Listener listener_;
  const std::shared_ptr<CallbackGate> gate_ = std::make_shared<CallbackGate>();
  std::atomic<bool> open_ = false;
};

}  // namespace TQ_QUARVEL
