// The process-wide register of running CThread bodies and of idle pooled threads. Any thread may call.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

#include "runtime/immortal.h"

namespace TQ_QUARVEL {

class PooledThread;

class CThreadManager {
 public:
  static CThreadManager& Instance();

  // Threads are known by their id, because a body may outlive its object. False when already registered.
  bool AddThread(uint32_t threadId);
  void RemoveThread(uint32_t threadId);

  // An idle thread, or else a new one; null when the system refuses that.
  std::shared_ptr<PooledThread> GetPooledThread();
  void ReleasePooledThread(std::shared_ptr<PooledThread> thread);
  // Ends and joins the idle threads. Whoever uses the pool calls this when cleaning up.
  void StopIdleThreads();

 private:
  friend class Immortal<CThreadManager>;
  CThreadManager();

  std::mutex mutex_;
  std::set<uint32_t> running_;
  std::set<std::shared_ptr<PooledThread>> idle_;
};

}  // namespace TQ_QUARVEL
