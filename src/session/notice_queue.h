// What waits for the dispatcher to tell the application. Any thread may add; the dispatcher takes.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <variant>

#include "runtime/bytes.h"
#include "transport/socket_interface.h"

namespace TQ_QUARVEL {

struct SessionLost {
  int32_t loginId;
};

struct LinkLost {
  int32_t loginId;
  LinkKind link;
  uint32_t linkIndex;
};

struct DeviceMessage {
  int32_t loginId;
  Bytes payload;
};

using Notice = std::variant<SessionLost, LinkLost, DeviceMessage>;

class NoticeQueue {
 public:
  // Bounds what a flood of alarms can cost while the application is slow.
  static constexpr size_t kMaxMessages = 16384;

  void Add(SessionLost loss);
  void Add(LinkLost loss);
  // False when the queue is full.
  bool Add(DeviceMessage message);
  void DropDeviceMessages(int32_t loginId);

  // Waits for the next notice; losses come before messages. None once the queue is shut.
  std::optional<Notice> Take();
  void Shut();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<int32_t> lostSessions_;
  std::deque<LinkLost> lostLinks_;
  std::deque<DeviceMessage> messages_;
  bool shut_ = false;
};

}  // namespace TQ_QUARVEL
