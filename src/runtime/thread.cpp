#include "runtime/thread.h"

#include "platform/system.h"
#include "runtime/thread_manager.h"

namespace TQ_QUARVEL {

CThread::CThread(std::string_view name, size_t queueSize)
    : queue_(queueSize > 0 ? std::make_shared<CMsgQue>(queueSize) : nullptr) {
  SetThreadName(name);
  stop_.Set();
}

CThread::~CThread() {
  DestroyThread(true);
  // A body that drops the last reference can get here before its starter has left CreateThread.
  const std::lock_guard lock(startMutex_);
}

bool CThread::CreateThread() {
  if (thread_.IsCurrent()) return false;
  const std::lock_guard lock(startMutex_);
  thread_.Join();
  stop_.Reset();
  if (thread_.Start(GetThreadName(), [this] { ThreadEntry(); })) return true;
  stop_.Set();
  return false;
}

void CThread::DestroyThread(bool wait) {
  if (!IsStopped()) {
    stop_.Set();
    PushMessage(kQuitMessage);
  }
  if (wait) thread_.Join();
}

void CThread::ThreadEntry() {
  threadId_ = OsCurrentThreadId();
  const uint32_t id = threadId_;
  const std::shared_ptr<CMsgQue> queue = queue_;
  CThreadManager::Instance().AddThread(id);
  RunGuarded([this] { ThreadProc(); });
  // This object may be gone now.
  if (queue) queue->ClearMessage();
  CThreadManager::Instance().RemoveThread(id);
}

void CThread::SetThreadName(std::string_view name) {
  const std::lock_guard lock(nameMutex_);
  name_ = name.empty() ? "Nonamed" : name;
}

std::string CThread::GetThreadName() const {
  const std::lock_guard lock(nameMutex_);
  return name_;
}

void CThread::SetTimeout(Milliseconds timeout) {
  deadline_ = timeout == Milliseconds::zero() ? Clock::time_point::max() : Clock::now() + timeout;
}

bool CThread::IsTimeout() const { return deadline_.load() < Clock::now(); }

bool CThread::PushMessage(uint32_t id, uint32_t p1, uint32_t p2, uint32_t priority) {
  return queue_ && queue_->PushMessage(id, p1, p2, priority);
}

std::optional<QueuedMessage> CThread::RecvMessage(bool wait) {
  return queue_ ? queue_->RecvMessage(wait) : std::nullopt;
}

void CThread::StopMessage() {
  if (queue_) queue_->StopMessage();
}

void CThread::ClearMessage() {
  if (queue_) queue_->ClearMessage();
}

}  // namespace TQ_QUARVEL
