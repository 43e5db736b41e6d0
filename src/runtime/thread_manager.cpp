#include "runtime/thread_manager.h"

#include <cstdio>
#include <utility>

#include "runtime/threadlet.h"

namespace TQ_QUARVEL {

CThreadManager::CThreadManager() { std::fputs("CThreadManager::CThreadManager()>>>>>>>>>\n", stdout); }

CThreadManager& CThreadManager::Instance() {
  static Immortal<CThreadManager> instance;
  return *instance;
}

bool CThreadManager::AddThread(uint32_t threadId) {
  const std::lock_guard lock(mutex_);
  if (running_.insert(threadId).second) return true;
  std::fputs("AddThread failed!\n", stdout);
  return false;
}

void CThreadManager::RemoveThread(uint32_t threadId) {
  const std::lock_guard lock(mutex_);
  running_.erase(threadId);
}

std::shared_ptr<PooledThread> CThreadManager::GetPooledThread() {
  {
    const std::lock_guard lock(mutex_);
    if (!idle_.empty()) return std::move(idle_.extract(idle_.begin()).value());
  }
  return PooledThread::Launch();
}

void CThreadManager::ReleasePooledThread(std::shared_ptr<PooledThread> thread) {
  const std::lock_guard lock(mutex_);
  if (!idle_.insert(std::move(thread)).second) std::fputs("ReleasePooledThread failed!\n", stdout);
}

void CThreadManager::StopIdleThreads() {
  std::unique_lock lock(mutex_);
  const auto idle = std::exchange(idle_, {});
  lock.unlock();
  for (const auto& thread : idle) thread->Dismiss();
}

}  // namespace TQ_QUARVEL
