// The base of objects that are a long-running thread: a name, a stop flag, a deadline and, if wanted, a
// message queue. Any thread may call. For a thread that only runs a function, COSThread is enough.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/clock.h"
#include "runtime/event.h"
#include "runtime/message_queue.h"
#include "runtime/os_thread.h"

namespace TQ_QUARVEL {

// A subclass calls DestroyThread(true) in its own destructor, while the members that its body uses still
// exist. ThreadProc may end by destroying the object.
class CThread {
 public:
  static constexpr uint32_t kNoThreadId = std::numeric_limits<uint32_t>::max();
  static constexpr uint32_t kQuitMessage = 205;

  // A queue size of 0 means no queue.
  explicit CThread(std::string_view name = {}, size_t queueSize = 0);
  virtual ~CThread();

  // Waits for an earlier run to end, then starts ThreadProc. False when the system refuses the thread, and
  // when called from the thread itself.
  bool CreateThread();
  // Asks the body to end and queues kQuitMessage. With wait it then joins as COSThread::Join does, also when
  // the body had been asked before.
  void DestroyThread(bool wait);
  bool IsStopped() const { return stop_.IsSet(); }
  // kNoThreadId until the thread has run.
  uint32_t GetThreadId() const { return threadId_; }

  // An empty name gives "Nonamed".
  void SetThreadName(std::string_view name);
  std::string GetThreadName() const;

  // A deadline for the body to test; zero removes it.
  void SetTimeout(Milliseconds timeout);
  bool IsTimeout() const;

  // As CMsgQue's. Without a queue nothing is accepted and nothing received.
  bool PushMessage(uint32_t id, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t priority = 0);
  std::optional<QueuedMessage> RecvMessage(bool wait);
  void StopMessage();
  void ClearMessage();

 protected:
  // The body, which returns soon after IsStopped has become true.
  virtual void ThreadProc() = 0;

  // A sleep that DestroyThread cuts short; true when the body should end.
  bool WaitForStop(Milliseconds timeout) { return stop_.Wait(timeout); }

 private:
  void ThreadEntry();

  const std::shared_ptr<CMsgQue> queue_;
  mutable std::mutex nameMutex_;
  std::string name_;
  std::atomic<uint32_t> threadId_ = kNoThreadId;
  std::atomic<Clock::time_point> deadline_ = Clock::time_point::max();
  COSEvent stop_{COSEvent::kManualReset};
  std::mutex startMutex_;
  COSThread thread_;
};

}  // namespace TQ_QUARVEL
