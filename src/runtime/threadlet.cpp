#include "runtime/threadlet.h"

#include <mutex>
#include <utility>

#include "runtime/immortal.h"
#include "runtime/thread_manager.h"

namespace TQ_QUARVEL {
namespace {

constexpr std::string_view kIdleName = "Pooled";

// Guards the links between every threadlet and its thread.
std::mutex& PoolMutex() {
  static Immortal<std::mutex> mutex;
  return *mutex;
}

}  // namespace

Threadlet::~Threadlet() {
  const std::lock_guard lock(PoolMutex());
  if (thread_) std::exchange(thread_, nullptr)->owner_ = nullptr;
}

bool Threadlet::Start(std::string_view name, std::function<void()> work, Milliseconds timeout) {
  const std::lock_guard lock(PoolMutex());
  if (thread_ || !work) return false;
  std::shared_ptr<PooledThread> thread = CThreadManager::Instance().GetPooledThread();
  if (!thread) return false;
  // Linked only once nothing more can fail, so that a threadlet whose start failed can start again.
  try {
    thread->SetThreadName(name);
    thread->SetTimeout(timeout);
    thread->work_ = std::move(work);
  } catch (...) {
    GiveBack(std::move(thread));
    throw;
  }
  thread->owner_ = this;
  thread_ = std::move(thread);
  thread_->wake_.Post();
  return true;
}

// The thread is idle still: it serves the next threadlet, or goes if the pool has no room for it.
void Threadlet::GiveBack(std::shared_ptr<PooledThread> thread) noexcept {
  try {
    CThreadManager::Instance().ReleasePooledThread(thread);
  } catch (...) {
    thread->Dismiss();
  }
}

void Threadlet::Stop(bool wait) {
  std::unique_lock lock(PoolMutex());
  const std::shared_ptr<PooledThread> thread = thread_;
  if (!thread) return;
  // Under the lock, or the thread could be serving another threadlet by then.
  thread->DestroyThread(false);
  lock.unlock();
  thread->DestroyThread(wait);
}

bool Threadlet::IsRunning() const {
  const auto thread = Thread();
  return thread && !thread->IsStopped();
}

bool Threadlet::IsTimeout() const {
  const auto thread = Thread();
  return thread && thread->IsTimeout();
}

uint32_t Threadlet::GetThreadId() const {
  const auto thread = Thread();
  return thread ? thread->GetThreadId() : CThread::kNoThreadId;
}

std::shared_ptr<PooledThread> Threadlet::Thread() const {
  const std::lock_guard lock(PoolMutex());
  return thread_;
}

PooledThread::PooledThread() : CThread(kIdleName) {}

std::shared_ptr<PooledThread> PooledThread::Launch() {
  auto thread = std::make_shared<PooledThread>();
  thread->self_ = thread;
  if (thread->CreateThread()) return thread;
  thread->self_.reset();
  return nullptr;
}

void PooledThread::Dismiss() {
  wake_.Post();
  DestroyThread(true);
}

void PooledThread::ThreadProc() {
  const std::shared_ptr<PooledThread> self = std::move(self_);
  for (wake_.Wait(); work_; wake_.Wait()) {
    RunGuarded(std::exchange(work_, nullptr));
    SetThreadName(kIdleName);
    SetTimeout({});

    const std::lock_guard lock(PoolMutex());
    if (owner_) std::exchange(owner_, nullptr)->thread_.reset();
    if (IsStopped()) return;
    CThreadManager::Instance().ReleasePooledThread(self);
  }
}

}  // namespace TQ_QUARVEL
