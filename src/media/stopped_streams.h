// Remembers the streams that have been stopped while a callback of theirs may still run: the one that made
// the stop, or the one that the stop is waiting for. A second stop or a logout finds them here and waits too,
// so the application may free what its callback uses after any of them. Any thread may call.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/callback_gate.h"

namespace TQ_QUARVEL {

class StoppedStreams {
 public:
  // The stream is forgotten once its gate is gone.
  void Add(int32_t loginId, int32_t handle, std::weak_ptr<CallbackGate> gate);

  // These shut the gates, so hold no lock.
  void WaitForStream(int32_t handle);
  void WaitForDevice(int32_t loginId);

 private:
  struct Stream {
    int32_t loginId;
    int32_t handle;
    std::weak_ptr<CallbackGate> gate;
  };

  void WaitFor(int32_t Stream::*key, int32_t value);

  std::mutex mutex_;
  std::vector<Stream> streams_;
};

}  // namespace TQ_QUARVEL
