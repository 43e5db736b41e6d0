#include "transport/ready_queue.h"

#include <utility>

#include "runtime/immortal.h"

namespace TQ_QUARVEL {
namespace {

thread_local bool inTurn = false;

}  // namespace

ReadyQueue& ReadyQueue::Instance() {
  static Immortal<ReadyQueue> queue;
  return *queue;
}

bool ReadyQueue::InTurn() { return inTurn; }

uint64_t ReadyQueue::Start() {
  std::lock_guard lock(mutex_);
  open_ = true;
  return ++run_;
}

void ReadyQueue::Serve(uint64_t run) {
  std::unique_lock lock(mutex_);
  while (open_ && run_ == run) {
    if (!held_.empty() && Clock::now() >= retryAt_) ReleaseHeld();
    if (!busy_ && AnyReady()) {
      Run(TakeFirst(), lock);
    } else if (held_.empty()) {
      changed_.wait(lock);
    } else {
      changed_.wait_until(lock, Clock::time_point(retryAt_));
    }
  }
}

void ReadyQueue::Stop() {
  std::lock_guard lock(mutex_);
  ReleaseHeld();
  while (AnyReady()) TakeFirst();
  open_ = false;
  changed_.notify_all();
}

void ReadyQueue::Wake(std::shared_ptr<Item> item) {
  std::lock_guard lock(mutex_);
  Enqueue(std::move(item));
  if (!busy_) changed_.notify_all();
}

void ReadyQueue::RunOrWake(std::shared_ptr<Item> item) {
  std::unique_lock lock(mutex_);
  // Otherwise whoever is busy, or was woken for those ahead, gets to this item too.
  const bool nobodyAhead = open_ && !busy_ && !AnyReady();
  nobodyAhead ? Run(std::move(item), lock) : Enqueue(std::move(item));
}

void ReadyQueue::Enqueue(std::shared_ptr<Item> item, Item::Line line) {
  if (!open_ || item->ready_[line]) return;
  Line& into = lines_[line];
  std::shared_ptr<Item>& place = into.first ? into.last->next_[line] : into.first;
  place = std::move(item);
  into.last = place.get();
  into.last->ready_[line] = true;
  if (line == Item::kUrgent) urgentWaiting_ = true;
}

void ReadyQueue::Hold(std::shared_ptr<Item> item) {
  if (!open_ || item->held_) return;
  if (held_.empty()) {
    retryAt_ = Clock::now() + kRetryInterval;
    changed_.notify_all();
  }
  held_.push_back(std::move(item));
  held_.back()->held_ = true;
}

// The vector keeps its room, as there are held items again and again while streams flow.
void ReadyQueue::ReleaseHeld() {
  for (auto& item : held_) {
    item->held_ = false;
    Enqueue(std::move(item));
  }
  held_.clear();
}

std::shared_ptr<ReadyQueue::Item> ReadyQueue::TakeFirst() {
  const Item::Line line = lines_[Item::kUrgent].first ? Item::kUrgent : Item::kOrdinary;
  std::shared_ptr<Item>& first = lines_[line].first;
  std::shared_ptr<Item> item = std::exchange(first, nullptr);
  first = std::move(item->next_[line]);
  item->ready_[line] = false;
  urgentWaiting_ = lines_[Item::kUrgent].first != nullptr;
  return item;
}

void ReadyQueue::Run(std::shared_ptr<Item> item, std::unique_lock<std::mutex>& lock) {
  busy_ = inTurn = true;
  lock.unlock();
  const Item::Outcome outcome = item->TakeTurn();
  lock.lock();
  busy_ = inTurn = false;

  if (outcome == Item::Outcome::kMore) {
    // The rest waits with the others: being waited on puts one turn ahead, so that a device which floods
    // the connection that a caller waits on cannot starve the streams of the others.
    Enqueue(std::move(item), Item::kOrdinary);
  } else if (outcome == Item::Outcome::kHeld) {
    Hold(std::move(item));
  }
  if (AnyReady()) changed_.notify_all();
}

}  // namespace TQ_QUARVEL
