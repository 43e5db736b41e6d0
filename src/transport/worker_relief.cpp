#include "transport/worker_relief.h"

#include <utility>

#include "runtime/clock.h"

namespace TQ_QUARVEL {
namespace {

// How long a callback can delay connects and queued sends. Packets would wait for it in any case.
constexpr Milliseconds kLookInterval{5};

}  // namespace

WorkerRelief::Occupation::Occupation(WorkerRelief& relief) : relief_(relief) {
  const std::lock_guard lock(relief_.mutex_);
  ++relief_.occupied_;
  relief_.active_ = true;
  if (std::exchange(relief_.asleep_, false)) relief_.changed_.notify_one();
}

WorkerRelief::Occupation::~Occupation() {
  const std::lock_guard lock(relief_.mutex_);
  --relief_.occupied_;
}

bool WorkerRelief::WaitUntilNeeded() {
  const std::lock_guard watch(watch_);
  std::unique_lock lock(mutex_);
  while (!changed_.wait_for(lock, kLookInterval, [this] { return stopped_; })) {
    if (occupied_ > 0) return true;
    asleep_ = !std::exchange(active_, false);
    changed_.wait(lock, [this] { return !asleep_ || stopped_; });
  }
  return false;
}

void WorkerRelief::Stop() {
  const std::lock_guard lock(mutex_);
  stopped_ = true;
  changed_.notify_one();
}

}  // namespace TQ_QUARVEL
