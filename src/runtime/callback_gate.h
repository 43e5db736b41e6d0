// The one way into the application's callbacks: what makes "after a stop has returned, no further callback
// comes" true without letting a stop deadlock. Any thread may call any operation.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace TQ_QUARVEL {

// Its owner must outlive the calls that pass through it; a caller holds a reference for that.
class CallbackGate {
 public:
  // For as long as it lives, its thread counts as draining. For any other wait that a callback can hold up,
  // such as joining the thread that makes it, or waiting for a device's answer. Free outside a callback.
  class Draining {
   public:
    Draining();
    ~Draining();
    Draining(const Draining&) = delete;
    Draining& operator=(const Draining&) = delete;

   private:
    const bool inCallback_ = InCallback();
  };

  // Runs `call` unless the gate is shut, and says whether it ran. No lock is held meanwhile.
  template <typename Call>
  bool Pass(Call&& call) {
    if (!Enter()) return false;
    const Passage passage{*this};
    std::forward<Call>(call)();
    return true;
  }

  // Lets no further call in, then drains.
  void Shut();

  // Waits for the calls that are running now. It does not wait for the calling thread's own, and from
  // inside a callback not for a thread that is itself draining, which may be waiting for this one.
  void Drain();

  bool IsShut() const;

  // Whether the calling thread is inside a call that passed any gate.
  static bool InCallback();

 private:
  struct ThreadState;
  struct RunningCall {
    const ThreadState* thread;
    uint64_t number;
  };
  struct Passage {
    CallbackGate& gate;
    ~Passage() { gate.Leave(); }
  };

  static ThreadState& ThisThread();
  bool Enter();
  void Leave();

  bool shut_ = false;
  uint64_t entered_ = 0;
  std::vector<RunningCall> running_;
};

}  // namespace TQ_QUARVEL
