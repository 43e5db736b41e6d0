#include "transport/keep_alive.h"

#include "transport/endpoint.h"

namespace TQ_QUARVEL {

int32_t KeepAlive::Set(ByteView packet, Milliseconds interval, Milliseconds timeout) {
  if (packet.empty()) return kSocketFailed;
  std::lock_guard lock(mutex_);
  packet_ = CTPAutoBuffer::Create(packet);
  interval_ = interval;
  timeout_ = timeout;
  return kSocketOk;
}

void KeepAlive::SetTimeoutCheck(bool on) {
  std::lock_guard lock(mutex_);
  timeoutCheck_ = on;
}

void KeepAlive::Restart() {
  std::lock_guard lock(mutex_);
  lastSent_.reset();
}

CTPAutoBuffer::Ref KeepAlive::TakeDuePacket(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (!packet_ || (lastSent_ && now - *lastSent_ <= interval_)) return nullptr;
  lastSent_ = now;
  return packet_;
}

bool KeepAlive::IsTimedOut(Clock::duration silence) const {
  std::lock_guard lock(mutex_);
  return timeoutCheck_ && silence > timeout_;
}

Milliseconds KeepAlive::Timeout() const {
  std::lock_guard lock(mutex_);
  return timeout_;
}

}  // namespace TQ_QUARVEL
