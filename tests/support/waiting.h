// Ways for a test to wait for something that another thread does. All are safe from any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sim {

using Duration = std::chrono::milliseconds;

// How long a test waits for what must happen. Only a failing test waits this long.
inline constexpr Duration kPatience{30'000};

// Thrown by the waits that return a value; it fails the running test with its text.
class TimedOut : public std::runtime_error {
 public:
  explicit TimedOut(const std::string& what) : std::runtime_error("timed out waiting for " + what) {}
};

// Stays set once it is set.
class Event {
 public:
  void Set() {
    std::lock_guard lock(mutex_);
    set_ = true;
    changed_.notify_all();
  }

  bool IsSet() const { return Wait(Duration::zero()); }

  // False when the time ran out first.
  bool Wait(Duration limit = kPatience) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return set_; });
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool set_ = false;
};

// Gathers what callbacks deliver, in order.
template <typename T>
class Collector {
 public:
  void Add(T item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
    changed_.notify_all();
  }

  std::vector<T> Items() const {
    std::lock_guard lock(mutex_);
    return items_;
  }

  size_t Count() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }

  // All items, once there are at least `count`. Throws TimedOut.
  std::vector<T> WaitForCount(size_t count, Duration limit = kPatience) const {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, limit, [&] { return items_.size() >= count; })) {
      throw TimedOut(std::to_string(count) + " items, got " + std::to_string(items_.size()));
    }
    return items_;
  }

  // The `nth` item (from 1) that matches, whether it has come already or comes later. Throws TimedOut.
  template <typename Predicate>
  T WaitFor(Predicate matches, size_t nth = 1, const std::string& what = "a matching item") const {
    std::unique_lock lock(mutex_);
    size_t next = 0;
    const auto found = [&] {
      for (; next < items_.size(); ++next) {
        if (matches(items_[next]) && --nth == 0) return true;
      }
      return false;
    };
    if (!changed_.wait_for(lock, kPatience, found)) throw TimedOut(what);
    return items_[next];
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<T> items_;
};

// Polls a state that gives no signal. False when it never held.
template <typename Condition>
[[nodiscard]] bool Eventually(Condition holds, Duration limit = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(Duration(1));
  }
  return true;
}

// Listens again on the port of a listener just closed. Wine can free that port a few milliseconds after the
// close, so there this waits for it.
template <typename Start>
[[nodiscard]] bool ListenAgain(Start start) {
#ifdef _WIN32
  return Eventually(start);
#else
  return start();
#endif
}

}  // namespace sim
