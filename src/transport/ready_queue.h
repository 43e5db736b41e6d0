// The line of connections that have something to deliver. They take turns, one at a time in the process, so
// callbacks never overlap and a packet's cost does not grow with the idle connections. Any thread.
#pragma once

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

   private:
    friend class ReadyQueue;
    std::shared_ptr<Item> next_;  // the line is kept in its items, so joining it allocates nothing
    bool ready_ = false;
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

  // Puts the item in line for the processing thread.
  void Wake(std::shared_ptr<Item> item);

  // Like Wake, but with nobody ahead the turn is taken on this thread. Waking another thread would cost a
  // reply more than all the rest of its way. Turns never overlap, so at most one worker is lent out.
  void RunOrWake(std::shared_ptr<Item> item);

 private:
  void Enqueue(std::shared_ptr<Item> item);
  void Hold(std::shared_ptr<Item> item);
  void ReleaseHeld();
  std::shared_ptr<Item> TakeFirst();
  void Run(std::shared_ptr<Item> item, std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::shared_ptr<Item> first_;
  Item* last_ = nullptr;  // while there is a first
  std::vector<std::shared_ptr<Item>> held_;
  Clock::time_point retryAt_;
  uint64_t run_ = 0;
  bool open_ = false;
  bool busy_ = false;
};

}  // namespace TQ_QUARVEL
