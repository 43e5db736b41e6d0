#include "runtime/message_queue.h"

#include "runtime/block_pool.h"
#include "runtime/clock.h"
#include "runtime/immortal.h"

namespace TQ_QUARVEL {
namespace {

BlockPool& NodePool() {
  static Immortal<BlockPool> pool;
  return *pool;
}

}  // namespace

CMsgQue::CMsgQue(size_t capacity) : capacity_(capacity), messages_(&NodePool()) {}

bool CMsgQue::PushMessage(uint32_t id, uint32_t p1, uint32_t p2, uint32_t priority) {
  const std::lock_guard lock(mutex_);
  if (messages_.size() >= capacity_ || priority >= kPriorityLimit || !enabled_) return false;
  messages_.push_back({id, p1, p2, OsTickCount()});
  changed_.notify_one();
  return true;
}

std::optional<QueuedMessage> CMsgQue::RecvMessage(bool wait) {
  std::unique_lock lock(mutex_);
  if (wait) changed_.wait(lock, [this] { return !messages_.empty() || !enabled_; });
  if (messages_.empty()) return std::nullopt;
  const QueuedMessage message = messages_.front();
  messages_.pop_front();
  return message;
}

void CMsgQue::ClearMessage() {
  const std::lock_guard lock(mutex_);
  messages_.clear();
}

void CMsgQue::StopMessage() {
  const std::lock_guard lock(mutex_);
  enabled_ = false;
  changed_.notify_all();
}

}  // namespace TQ_QUARVEL
