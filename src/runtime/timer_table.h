// Repeating timers by id. Any thread may call, also from inside a callback. Callbacks run one at a time, with
// no lock held, on a thread that exists only while there are timers and is then retired.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "runtime/clock.h"
#include "runtime/immortal.h"
#include "runtime/os_thread.h"

namespace TQ_QUARVEL {

class CParaTimerImp {
 public:
  using Callback = std::function<void(int32_t id)>;

  static constexpr size_t kMaxTimers = 10000;

  // The process's one table.
  static CParaTimerImp& Instance();

  // The first call comes one interval from now, each later one an interval after the previous has returned.
  // False for a negative id or one in use, an empty callback, a full table, or when no thread can be had.
  bool SetTimer(int32_t id, Milliseconds interval, Callback callback);

  // Once this returns, the id is free and its callback is not called again. If that callback is running on
  // another thread this waits for it, so hold no lock that the callback takes. An unknown id is ignored.
  void KillTimer(int32_t id);

 private:
  friend class Immortal<CParaTimerImp>;

  struct Timer {
    int32_t id;
    Milliseconds interval;
    Callback callback;
    Clock::time_point due;
  };

  CParaTimerImp() = default;

  void Serve(uint64_t shift);
  void Call(std::shared_ptr<Timer> timer, std::unique_lock<std::mutex>& lock);
  void RetireThreadIfIdle();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<int32_t, std::shared_ptr<Timer>> timers_;
  std::optional<int32_t> callingId_;
  uint64_t callsEnded_ = 0;
  bool serving_ = false;
  uint64_t shift_ = 0;  // tells the serving thread from retired ones that have not woken yet
  COSThread thread_;
};

}  // namespace TQ_QUARVEL
