// A read-write lock and its scoped holder. Any thread may call.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace KQTools {

// Readers come first: one that finds other readers inside joins them even while a writer waits, so the read
// side can be nested. It belongs to no thread and may be left by another one. A writer may take either side
// again. A thread that holds only the read side must not ask for the write side: it would wait for itself.
class CReadWriteMutex {
 public:
  void EnterReading();
  void LeaveReading();
  void EnterWriting();
  void LeaveWriting();
  // Waits just as EnterWriting does, and so never fails.
  bool TryEnterWriting();

 private:
  bool IsOtherThreadWriting() const;

  std::mutex mutex_;
  std::condition_variable released_;
  int32_t readers_ = 0;
  int32_t writeDepth_ = 0;
  std::thread::id writer_;
};

// Holds at most one side of one mutex at a time, and releases it at the end of its scope.
class [[nodiscard]] CReadWriteMutexLock {
 public:
  enum Side { kRead, kWrite };

  CReadWriteMutexLock(CReadWriteMutex& mutex, Side side) : mutex_(mutex), side_(side) { Relock(); }
  CReadWriteMutexLock(CReadWriteMutex& mutex, Side side, std::defer_lock_t) : mutex_(mutex), side_(side) {}
  ~CReadWriteMutexLock() { Unlock(); }
  CReadWriteMutexLock(const CReadWriteMutexLock&) = delete;
  CReadWriteMutexLock& operator=(const CReadWriteMutexLock&) = delete;

  // Releases what it holds, then takes the given side.
  void Lock(Side side);
  void Relock() { Lock(side_); }
  // Takes the write side through TryEnterWriting.
  bool TryLock();
  // Does nothing while no side is held.
  void Unlock();

 private:
  CReadWriteMutex& mutex_;
  Side side_;
  bool locked_ = false;
};

}  // namespace KQTools
