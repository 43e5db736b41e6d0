#include "transport/worker_relief.h"

namespace TQ_QUARVEL {

WorkerRelief::Occupation::Occupation(WorkerRelief& relief) : relief_(relief) {
  relief_.occupied_.fetch_add(1);
  // Before asleep_ is read, as the watch sets asleep_ before it reads active_: then either the watch sees
  // this worker active, or this worker sees the watch asleep.
  relief_.active_ = true;
  if (!relief_.asleep_) return;
  const std::lock_guard lock(relief_.mutex_);
  if (relief_.asleep_.exchange(false)) relief_.changed_.notify_one();
}

WorkerRelief::Occupation::~Occupation() { relief_.occupied_.fetch_sub(1); }

bool WorkerRelief::WaitUntilNeeded() {
  const std::lock_guard watch(watch_);
  std::unique_lock lock(mutex_);
  while (!changed_.wait_for(lock, kLookInterval, [this] { return stopped_; })) {
    if (occupied_ > 0) {
      // Those at work take from the port until it is empty, and only one of them can be in a callback.
      if (atWork_ >= kMostSpareAtWork) continue;
      atWork_.fetch_add(1);
      return true;
    }
    asleep_ = true;
    if (active_.exchange(false)) asleep_ = false;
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
