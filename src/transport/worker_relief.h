// Keeps spare workers out of the completion port until they are needed. Workers that all wait on the port
// pass the waiting on with every event, and those wake-ups cost more than a packet's whole way. So one worker
// serves the port, and a spare one steps in only when it finds a worker occupied: in a callback that takes
// long, or with more data than one thread can read. At most kMostSpareAtWork of them are in at once: the port
// is one queue, and beyond a few workers taking from it they only wait for each other. Private to this
// layer; any thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "runtime/clock.h"

namespace TQ_QUARVEL {

class WorkerRelief {
 public:
  // Marks the calling worker as occupied while it lives.
  class Occupation {
   public:
    explicit Occupation(WorkerRelief& relief);
    ~Occupation();
    Occupation(const Occupation&) = delete;
    Occupation& operator=(const Occupation&) = delete;

   private:
    WorkerRelief& relief_;
  };

  static constexpr int kMostSpareAtWork = 3;
  // How long a callback can delay connects and queued sends. Packets would wait for it in any case.
  static constexpr Milliseconds kLookInterval{5};

  // For the spare workers. True when this one should step in, which it then does until StepOut; false after
  // Stop.
  bool WaitUntilNeeded();
  void StepOut() { atWork_.fetch_sub(1); }
  void Stop();

 private:
  // Every handler on the port marks itself, so the marks take no lock: one lock for all the workers would
  // be the one place where they all meet.
  std::atomic<int> occupied_ = 0;
  std::atomic<bool> active_ = false;  // somebody has been occupied since the last look
  // Nobody had, so there is no further look until somebody is. Set and cleared under mutex_.
  std::atomic<bool> asleep_ = false;
  std::atomic<int> atWork_ = 0;  // spare workers that have stepped in

  std::mutex watch_;  // held by the one spare worker that keeps watch; taken before mutex_
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopped_ = false;
};

}  // namespace TQ_QUARVEL
