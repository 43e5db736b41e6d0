// Where one connection puts what it receives. Every connection has a listener of its own, so nothing of an
// earlier connection can turn up in a later one.
#pragma once

#include <cstddef>
#include <functional>

#include "runtime/bytes.h"

namespace TQ_QUARVEL {

class ITPListener {
 public:
  virtual ~ITPListener() = default;

  // These four are called under the connection's lock and must not call the connection.

  // Where to receive. No room holds the connection back until the listener calls `onRoom`.
  virtual MutableByteView ReserveRoom(const std::function<void()>& onRoom) = 0;
  // That many bytes of the room were filled. True when a whole packet is ready: only that is a sign of life,
  // not bytes that are skipped, a frame that is no packet or a frame that never ends.
  virtual bool OnData(size_t count) = 0;
  // Whether something received has not been handed on yet. Silence is then not the peer's fault.
  virtual bool IsBehind() = 0;
  // The connection is lost. Called at most once.
  virtual void OnDisconnect() = 0;

  // These are called without that lock.

  // Follows OnData, on a worker thread that the listener may use to hand the data on.
  virtual void OnProcess() = 0;
  // The owner closed the connection and wants nothing more of it.
  virtual void OnClose() = 0;
};

}  // namespace TQ_QUARVEL
