#include "runtime/timer_table.h"

#include <algorithm>
#include <utility>

namespace TQ_QUARVEL {
namespace {

// Keeps a timer without an interval from spinning.
constexpr Milliseconds kShortestInterval{5};

}  // namespace

CParaTimerImp& CParaTimerImp::Instance() {
  static Immortal<CParaTimerImp> instance;
  return *instance;
}

bool CParaTimerImp::SetTimer(int32_t id, Milliseconds interval, Callback callback) {
  if (id < 0 || !callback) return false;
  interval = std::max(interval, kShortestInterval);
  const auto timer =
      std::make_shared<Timer>(Timer{id, interval, std::move(callback), Clock::now() + interval});

  const std::lock_guard lock(mutex_);
  if (timers_.size() >= kMaxTimers || !timers_.emplace(id, timer).second) return false;
  if (!serving_) serving_ = thread_.Start("Timers", [this, shift = shift_] { Serve(shift); });
  if (!serving_) timers_.erase(id);
  changed_.notify_all();
  return serving_;
}

void CParaTimerImp::KillTimer(int32_t id) {
  std::unique_lock lock(mutex_);
  const auto killed = timers_.extract(id);
  if (callingId_ == id && !thread_.IsCurrent()) {
    changed_.wait(lock, [this, ended = callsEnded_] { return callsEnded_ != ended; });
  }
  RetireThreadIfIdle();
  // What the callback captured may use the table as it is destroyed.
  lock.unlock();
}

void CParaTimerImp::Serve(uint64_t shift) {
  std::unique_lock lock(mutex_);
  while (shift == shift_) {
    const auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
      return a.second->due < b.second->due;
    });
    if (const Clock::time_point due = next->second->due; due > Clock::now()) {
      changed_.wait_until(lock, due);
    } else {
      Call(next->second, lock);
      RetireThreadIfIdle();
    }
  }
}

void CParaTimerImp::Call(std::shared_ptr<Timer> timer, std::unique_lock<std::mutex>& lock) {
  callingId_ = timer->id;
  lock.unlock();
  RunGuarded([&] { timer->callback(timer->id); });
  // No other thread looks at this field, and a killed timer must be destroyed outside the lock.
  timer->due = Clock::now() + timer->interval;
  timer.reset();
  lock.lock();
  callingId_.reset();
  ++callsEnded_;
  changed_.notify_all();
}

// Done by whoever empties the table, so that a cleanup that follows finds the thread already retired.
void CParaTimerImp::RetireThreadIfIdle() {
  if (!serving_ || !timers_.empty() || callingId_) return;
  serving_ = false;
  ++shift_;
  changed_.notify_all();
  thread_.Retire();
}

}  // namespace TQ_QUARVEL
