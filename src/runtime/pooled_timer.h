// Timers whose callbacks run on pooled threads, so that a slow one delays no other. Any thread may call.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/clock.h"
#include "runtime/threadlet.h"

namespace TQ_QUARVEL {

class CTimerManager;

class CKqTimer {
 public:
  struct Schedule {
    Milliseconds delay{};
    Milliseconds period{};      // zero for a single call
    Milliseconds runTimeout{};  // handed to the threadlet
  };

  explicit CKqTimer(std::string name);
  ~CKqTimer() { Stop(); }

  // Replaces any earlier schedule. A call that falls due while the previous one still runs is left out.
  void Start(std::function<void()> callback, const Schedule& schedule);
  // Starts no further call. One that has been started runs on, so it must hold what it uses.
  void Stop();

 private:
  friend class CTimerManager;

  const std::string name_;
  const std::shared_ptr<CTimerManager> manager_;
  Threadlet threadlet_;
};

}  // namespace TQ_QUARVEL
