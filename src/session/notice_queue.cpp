#include "session/notice_queue.h"

#include <utility>

namespace TQ_QUARVEL {
namespace {

template <typename T>
T TakeFirst(std::deque<T>& queue) {
  T first = std::move(queue.front());
  queue.pop_front();
  return first;
}

}  // namespace

void NoticeQueue::Add(SessionLost loss) {
  const std::lock_guard lock(mutex_);
  lostSessions_.insert(loss.loginId);
  changed_.notify_one();
}

void NoticeQueue::Add(LinkLost loss) {
  const std::lock_guard lock(mutex_);
  lostLinks_.push_back(loss);
  changed_.notify_one();
}

bool NoticeQueue::Add(DeviceMessage message) {
  const std::lock_guard lock(mutex_);
  if (messages_.size() >= kMaxMessages) return false;
  messages_.push_back(std::move(message));
  changed_.notify_one();
  return true;
}

void NoticeQueue::DropDeviceMessages(int32_t loginId) {
  const std::lock_guard lock(mutex_);
  std::erase_if(messages_, [loginId](const DeviceMessage& message) { return message.loginId == loginId; });
}

std::optional<Notice> NoticeQueue::Take() {
  std::unique_lock lock(mutex_);
  while (!shut_) {
    if (!lostSessions_.empty()) return SessionLost{lostSessions_.extract(lostSessions_.begin()).value()};
    if (!lostLinks_.empty()) return TakeFirst(lostLinks_);
    if (!messages_.empty()) return TakeFirst(messages_);
    changed_.wait(lock);
  }
  return std::nullopt;
}

void NoticeQueue::Shut() {
  const std::lock_guard lock(mutex_);
  shut_ = true;
  changed_.notify_one();
}

}  // namespace TQ_QUARVEL
