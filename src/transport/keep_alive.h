// When a connection's keep-alive packet is due and how much silence is too much. It is told the time and owns
// no socket. Any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

#include "runtime/bytes.h"
#include "runtime/clock.h"
#include "transport/auto_buffer.h"

namespace TQ_QUARVEL {

inline constexpr std::chrono::seconds kDefaultSilenceLimit{60};

class KeepAlive {
 public:
  // kSocketOk; an empty packet gives kSocketFailed and changes nothing.
  int32_t Set(ByteView packet, Milliseconds interval, Milliseconds timeout);
  void SetTimeoutCheck(bool on);

  // For a new connection: the packet is due at once.
  void Restart();

  // The packet, which then counts as sent, or null when none is due.
  CTPAutoBuffer::Ref TakeDuePacket(Clock::time_point now);

  bool IsTimedOut(Clock::duration silence) const;
  Milliseconds Timeout() const;

 private:
  mutable std::mutex mutex_;
  CTPAutoBuffer::Ref packet_;
  Milliseconds interval_{};
  Milliseconds timeout_ = kDefaultSilenceLimit;
  bool timeoutCheck_ = true;
  std::optional<Clock::time_point> lastSent_;
};

}  // namespace TQ_QUARVEL
