#include "runtime/read_write_mutex.h"

#include <utility>

namespace KQTools {

void CReadWriteMutex::EnterReading() {
  std::unique_lock lock(mutex_);
  released_.wait(lock, [this] { return !IsOtherThreadWriting(); });
  ++readers_;
}

void CReadWriteMutex::LeaveReading() {
  const std::lock_guard lock(mutex_);
  if (--readers_ == 0) released_.notify_all();
}

void CReadWriteMutex::EnterWriting() {
  std::unique_lock lock(mutex_);
  // Any readers counted during this thread's own write are this thread itself.
  released_.wait(lock, [this] { return writeDepth_ > 0 ? !IsOtherThreadWriting() : readers_ == 0; });
  writer_ = std::this_thread::get_id();
  ++writeDepth_;
}

void CReadWriteMutex::LeaveWriting() {
  const std::lock_guard lock(mutex_);
  if (--writeDepth_ == 0) released_.notify_all();
}

bool CReadWriteMutex::TryEnterWriting() {
  EnterWriting();
  return true;
}

bool CReadWriteMutex::IsOtherThreadWriting() const {
  return writeDepth_ > 0 && writer_ != std::this_thread::get_id();
}

void CReadWriteMutexLock::Lock(Side side) {
  Unlock();
  side_ = side;
  side_ == kWrite ? mutex_.EnterWriting() : mutex_.EnterReading();
  locked_ = true;
}

bool CReadWriteMutexLock::TryLock() {
  Unlock();
  side_ = kWrite;
  locked_ = mutex_.TryEnterWriting();
  return locked_;
}

void CReadWriteMutexLock::Unlock() {
  if (!std::exchange(locked_, false)) return;
  side_ == kWrite ? mutex_.LeaveWriting() : mutex_.LeaveReading();
}

}  // namespace KQTools
