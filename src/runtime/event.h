// Signals between threads. Any thread may call. A waiter may destroy the object as soon as its wait succeeds.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "runtime/clock.h"

namespace TQ_QUARVEL {

// Starts out not signalled.
class COSEvent {
 public:
  enum Mode {
    kAutoReset,    // a signal lets one wait through
    kManualReset,  // a signal lets every wait through until Reset
  };

  explicit COSEvent(Mode mode = kAutoReset) : mode_(mode) {}

  void Set();
  void Reset();
  // Does not use the signal up.
  bool IsSet() const;

  void Wait();
  // True when signalled, false when the time has run out.
  bool Wait(Milliseconds timeout);

 private:
  bool TakeSignal(uint64_t setsAtStart);

  const Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool signalled_ = false;
  uint64_t sets_ = 0;
};

class OsSemaphore {
 public:
  explicit OsSemaphore(uint64_t count = 0) : count_(count) {}

  void Post();

  void Wait();
  // True when a count was taken, false when the time has run out.
  bool Wait(Milliseconds timeout);

 private:
  bool TakeCount();

  std::mutex mutex_;
  std::condition_variable posted_;
  uint64_t count_;
};

}  // namespace TQ_QUARVEL
