// A bounded first-in first-out queue of small messages. Any thread may call; a sender never blocks.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory_resource>
#include <mutex>
#include <optional>

namespace TQ_QUARVEL {

struct QueuedMessage {
  uint32_t id;
  uint32_t p1;
  uint32_t p2;
  uint32_t time;  // OsTickCount when it was queued
};

class CMsgQue {
 public:
  static constexpr uint32_t kPriorityLimit = 10;

  explicit CMsgQue(size_t capacity);

  // False when the queue is full or stopped, or the priority is not below the limit. Messages keep their
  // order whatever their priority.
  bool PushMessage(uint32_t id, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t priority = 0);
  // None when the queue is empty. With wait, that means empty and stopped.
  std::optional<QueuedMessage> RecvMessage(bool wait);
  void ClearMessage();
  // Refuses every later message; those already queued can still be taken.
  void StopMessage();

 private:
  const size_t capacity_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::pmr::list<QueuedMessage> messages_;
  bool enabled_ = true;
};

}  // namespace TQ_QUARVEL
