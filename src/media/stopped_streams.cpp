#include "media/stopped_streams.h"

#include <utility>

namespace TQ_QUARVEL {

void StoppedStreams::Add(int32_t loginId, int32_t handle, std::weak_ptr<CallbackGate> gate) {
  const std::lock_guard lock(mutex_);
  std::erase_if(streams_, [](const Stream& stream) { return stream.gate.expired(); });
  streams_.push_back({loginId, handle, std::move(gate)});
}

void StoppedStreams::WaitForStream(int32_t handle) { WaitFor(&Stream::handle, handle); }

void StoppedStreams::WaitForDevice(int32_t loginId) { WaitFor(&Stream::loginId, loginId); }

void StoppedStreams::WaitFor(int32_t Stream::*key, int32_t value) {
  std::unique_lock lock(mutex_);
  const std::vector<Stream> streams = streams_;
  lock.unlock();
  for (const Stream& stream : streams) {
    if (stream.*key != value) continue;
    if (const auto gate = stream.gate.lock()) gate->Shut();
  }
}

}  // namespace TQ_QUARVEL
