// Keeps spare workers out of the completion port until they are needed. Workers that all wait on the port
// pass the waiting on with every event, and those wake-ups cost more than a packet's whole way. So one worker
// serves the port, and a spare one steps in only when it finds a worker occupied: in a callback that takes
// long, or with more data than one thread can read. Private to this layer; any thread.
#pragma once

#include <condition_variable>
#include <mutex>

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

  // For the spare workers. True when this one should step in; false after Stop.
  bool WaitUntilNeeded();
  void Stop();

 private:
  std::mutex watch_;  // held by the one spare worker that keeps watch; taken before mutex_
  std::mutex mutex_;
  std::condition_variable changed_;
  int occupied_ = 0;
  bool active_ = false;  // somebody has been occupied since the last look
  bool asleep_ = false;  // nobody had, so there is no further look until somebody is
  bool stopped_ = false;
};

}  // namespace TQ_QUARVEL
