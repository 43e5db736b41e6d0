#include "runtime/pooled_timer.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "runtime/immortal.h"

namespace TQ_QUARVEL {

// Shared by all timers; its thread runs for as long as any of them exists.
class CTimerManager final : public CThread {
 public:
  struct Armed {
    CKqTimer* timer;
    std::function<void()> callback;
    CKqTimer::Schedule schedule;
  };

  static std::shared_ptr<CTimerManager> Instance() {
    static Immortal<std::mutex> mutex;
    static Immortal<std::weak_ptr<CTimerManager>> shared;
    const std::lock_guard lock(*mutex);
    std::shared_ptr<CTimerManager> manager = shared->lock();
    if (!manager) *shared = manager = std::make_shared<CTimerManager>();
    return manager;
  }

  CTimerManager() : CThread("TimerManager") {
    std::fputs("CTimerManager::CTimerManager()>>>>>>>>>\n", stdout);
    CreateThread();
  }

  ~CTimerManager() override {
    DestroyThread(false);
    changed_.Set();
    DestroyThread(true);
  }

  void Arm(Armed armed) {
    const std::lock_guard lock(mutex_);
    Remove(armed.timer);
    const Clock::time_point expiry = Clock::now() + armed.schedule.delay;
    byExpiry_.emplace(expiry, std::move(armed));
    changed_.Set();
  }

  void Disarm(const CKqTimer* timer) {
    const std::lock_guard lock(mutex_);
    Remove(timer);
  }

 private:
  void Remove(const CKqTimer* timer) {
    std::erase_if(byExpiry_, [&](const auto& entry) { return entry.second.timer == timer; });
  }

  void ThreadProc() override {
    while (!IsStopped()) {
      if (const std::optional<Milliseconds> untilNext = Check()) {
        changed_.Wait(*untilNext);
      } else {
        changed_.Wait();
      }
    }
  }

  // Fires what is due and returns the time until the next expiry, if there is one.
  std::optional<Milliseconds> Check() {
    const std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    while (!byExpiry_.empty() && byExpiry_.begin()->first <= now) {
      auto due = byExpiry_.extract(byExpiry_.begin());
      const auto& [timer, callback, schedule] = due.mapped();
      try {
        timer->threadlet_.Start(timer->name_, callback, schedule.runTimeout);
      } catch (...) {
        // No thread or memory for this call: it is left out, as one that falls due while the last still runs.
        // A periodic timer stays armed, and this thread goes on serving the others.
      }
      if (schedule.period <= Milliseconds::zero()) continue;
      due.key() += schedule.period;
      byExpiry_.insert(std::move(due));
    }
    if (byExpiry_.empty()) return std::nullopt;
    return std::chrono::ceil<Milliseconds>(byExpiry_.begin()->first - now);
  }

  std::mutex mutex_;
  std::multimap<Clock::time_point, Armed> byExpiry_;
  COSEvent changed_;
};

CKqTimer::CKqTimer(std::string name) : name_(std::move(name)), manager_(CTimerManager::Instance()) {}

void CKqTimer::Start(std::function<void()> callback, const Schedule& schedule) {
  manager_->Arm({this, std::move(callback), schedule});
}

void CKqTimer::Stop() { manager_->Disarm(this); }

}  // namespace TQ_QUARVEL
