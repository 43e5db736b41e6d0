#include "runtime/callback_gate.h"

#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <mutex>

#include "runtime/immortal.h"

namespace TQ_QUARVEL {
namespace {

// All gates share one lock, because a drain must see what the threads in other gates are doing.
struct Gates {
  std::mutex mutex;
  std::condition_variable changed;
  int drains = 0;
};

Gates& AllGates() {
  static Immortal<Gates> gates;
  return *gates;
}

}  // namespace

struct CallbackGate::ThreadState {
  int depth = 0;
  int drains = 0;
};

CallbackGate::ThreadState& CallbackGate::ThisThread() {
  thread_local ThreadState state;
  return state;
}

CallbackGate::Draining::Draining() {
  if (!inCallback_) return;
  const std::lock_guard lock(AllGates().mutex);
  ++ThisThread().drains;
  AllGates().changed.notify_all();
}

CallbackGate::Draining::~Draining() {
  if (!inCallback_) return;
  const std::lock_guard lock(AllGates().mutex);
  --ThisThread().drains;
}

bool CallbackGate::InCallback() { return ThisThread().depth > 0; }

bool CallbackGate::Enter() {
  const std::lock_guard lock(AllGates().mutex);
  if (shut_) return false;
  running_.push_back({&ThisThread(), ++entered_});
  ++ThisThread().depth;
  return true;
}

void CallbackGate::Leave() {
  Gates& gates = AllGates();
  ThreadState& self = ThisThread();
  const std::lock_guard lock(gates.mutex);
  const auto innermost = std::find_if(running_.rbegin(), running_.rend(),
                                      [&](const RunningCall& call) { return call.thread == &self; });
  running_.erase(std::next(innermost).base());
  --self.depth;
  if (gates.drains > 0) gates.changed.notify_all();
}

void CallbackGate::Shut() {
  {
    const std::lock_guard lock(AllGates().mutex);
    shut_ = true;
  }
  Drain();
}

void CallbackGate::Drain() {
  Gates& gates = AllGates();
  ThreadState& self = ThisThread();
  std::unique_lock lock(gates.mutex);
  const uint64_t last = entered_;
  const auto mustWaitFor = [&](const RunningCall& call) {
    return call.number <= last && !(self.depth > 0 && call.thread->drains > 0);
  };
  ++self.drains;
  ++gates.drains;
  gates.changed.wait(lock, [&] { return std::none_of(running_.begin(), running_.end(), mustWaitFor); });
  --gates.drains;
  --self.drains;
}

bool CallbackGate::IsShut() const {
  const std::lock_guard lock(AllGates().mutex);
  return shut_;
}

}  // namespace TQ_QUARVEL
