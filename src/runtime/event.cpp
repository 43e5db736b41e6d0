#include "runtime/event.h"

#include <utility>

namespace TQ_QUARVEL {

// Both classes notify under their lock: the waiter cannot return and destroy the object before that is done.

void COSEvent::Set() {
  const std::lock_guard lock(mutex_);
  signalled_ = true;
  ++sets_;
  changed_.notify_all();
}

void COSEvent::Reset() {
  const std::lock_guard lock(mutex_);
  signalled_ = false;
}

bool COSEvent::IsSet() const {
  const std::lock_guard lock(mutex_);
  return signalled_;
}

void COSEvent::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this, setsAtStart = sets_] { return TakeSignal(setsAtStart); });
}

bool COSEvent::Wait(Milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this, setsAtStart = sets_] { return TakeSignal(setsAtStart); });
}

bool COSEvent::TakeSignal(uint64_t setsAtStart) {
  // Whoever was waiting at a Set gets through, even if a Reset comes before that thread runs again.
  if (mode_ == kManualReset) return signalled_ || sets_ != setsAtStart;
  return std::exchange(signalled_, false);
}

void OsSemaphore::Post() {
  const std::lock_guard lock(mutex_);
  ++count_;
  posted_.notify_one();
}

void OsSemaphore::Wait() {
  std::unique_lock lock(mutex_);
  posted_.wait(lock, [this] { return TakeCount(); });
}

bool OsSemaphore::Wait(Milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, timeout, [this] { return TakeCount(); });
}

bool OsSemaphore::TakeCount() {
  if (count_ == 0) return false;
  --count_;
  return true;
}

}  // namespace TQ_QUARVEL
