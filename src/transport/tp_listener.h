// Where one connection puts what it receives. Every connection has a listener of its own, so nothing of an
// earlier connection can turn up in a later one.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "runtime/bytes.h"
#include "runtime/clock.h"

namespace TQ_QUARVEL {

class ITPListener {
 public:
  virtual ~ITPListener() = default;

  // These are called under the connection's lock and must not call the connection.

  // Where to receive. No room holds the connection back until the listener calls `onRoom`. The room for a
  // datagram is never cut short: what does not fit of one is lost.
  virtual MutableByteView ReserveRoom(const std::function<void()>& onRoom, bool datagram) = 0;
  // Where to receive beside the read that waits for readiness. When there is no room, nothing is held back.
  virtual MutableByteView FreeRoom() = 0;
  // That many bytes of the room were filled; none gives the room back.
  virtual void OnData(size_t count) = 0;
  // Whether what has come holds what the peer may not send. It then has no room, and the connection is lost
  // at once without reading on.
  virtual bool IsRefused() = 0;
  // When the peer last showed that it lives, or none if it never did. Only a whole packet with the head flag
  // counts: not bytes that are skipped, a frame that is no packet or a frame that never ends, however many
  // of them come. While such a packet waits to be handed on, the peer counts as alive now: the silence is
  // ours.
  virtual std::optional<Clock::time_point> LastSignOfLife(Clock::time_point now) = 0;
  // Whether something received, or the loss, has not been handed on yet.
  virtual bool IsBehind() = 0;
  // The connection is lost. Called at most once.
  virtual void OnDisconnect() = 0;

  // Once, before the connection receives: reads what has come, beside the read that waits for readiness.
  virtual void SetReadAhead(std::function<void()> readAhead) = 0;

  // These are called without that lock.

  // Follows OnData, on a worker thread that the listener may use to hand the data on.
  virtual void OnProcess() = 0;
  // The owner closed the connection and wants nothing more of it.
  virtual void OnClose() = 0;
};

// Reads, on this worker, what has come for the callers who wait for an answer, so that it does not queue
// behind the readiness of busy streams. Cheap while nobody waits.
void ReadAheadForWaitingCallers();

}  // namespace TQ_QUARVEL
