// The line of connections that have something to deliver. They take turns, one at a time in the process, so
// callbacks never overlap and a packet's cost does not grow with the idle connections. A connection that a
// caller waits on goes ahead of the others. Any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/clock.h"

namespace TQ_QUARVEL {

class ReadyQueue {
 public:
  class Item {
   public:
    enum class Outcome { kDone, kMore, kHeld };

    virtual ~Item() = default;

    // Called with no lock held. A held item gets another turn when woken, or after kRetryInterval.
    virtual Outcome TakeTurn() noexcept = 0;

    // Whether somebody waits for what it brings. Asked whenever it is woken; must be cheap and take no lock.
    virtual bool IsUrgent() const noexcept { return false; }

   private:
    friend class ReadyQueue;
    enum Line { kUrgent, kOrdinary, kLines };

    // The lines are kept in their items, so joining one allocates nothing. An item woken as urgent while it
    // waits in the ordinary line stands in both, and gets an extra turn that is soon over.
    std::shared_ptr<Item> next_[kLines];
    bool ready_[kLines] = {};
    bool held_ = false;
  };

  static constexpr Milliseconds kRetryInterval{50};

  // The process's queue. It outlasts a stop, as a callback may.
  static ReadyQueue& Instance();

  // Whether this thread is inside a turn.
  static bool InTurn();

  // Opens the queue. The processing thread then calls Serve with the result, which returns after Stop.
  uint64_t Start();
  void Serve(uint64_t run);
  void Stop();

  // Puts the item in line for the processing thread: ahead of the others when it is urgent.
  void Wake(std::shared_ptr<Item> item);

  // Like Wake, but with nobody ahead the turn is taken on this thread. Waking another thread would cost a
  // reply more than all the rest of its way. Turns never overlap, so at most one worker is lent out.
  void RunOrWake(std::shared_ptr<Item> item);

  // Whether an urgent item waits for its turn, which a turn that is not urgent should then end for.
  bool UrgentWaiting() const { return urgentWaiting_.load(std::memory_order_relaxed); }

 private:
  struct Line {
    std::shared_ptr<Item> first;
    Item* last = nullptr;  // while there is a first
  };

  void Enqueue(std::shared_ptr<Item> item, Item::Line line);
  void Enqueue(std::shared_ptr<Item> item) {
    const Item::Line line = item->IsUrgent() ? Item::kUrgent : Item::kOrdinary;
    Enqueue(std::move(item), line);
  }
  void Hold(std::shared_ptr<Item> item);
  void ReleaseHeld();
  bool AnyReady() const { return lines_[Item::kUrgent].first || lines_[Item::kOrdinary].first; }
  std::shared_ptr<Item> TakeFirst();
  void Run(std::shared_ptr<Item> item, std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  Line lines_[Item::kLines];
  std::atomic<bool> urgentWaiting_ = false;
  std::vector<std::shared_ptr<Item>> held_;
  Clock::time_point retryAt_;
  uint64_t run_ = 0;
  bool open_ = false;
  bool busy_ = false;
};

}  // namespace TQ_QUARVEL
