// Work that runs on a reusable thread of the process-wide pool. Any thread may call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/event.h"
#include "runtime/thread.h"

namespace TQ_QUARVEL {

class PooledThread;

// A handle on one piece of work at a time.
class Threadlet {
 public:
  Threadlet() = default;
  // Work that is still running carries on by itself.
  ~Threadlet();
  Threadlet(const Threadlet&) = delete;
  Threadlet& operator=(const Threadlet&) = delete;

  // False while the previous work is still running, or when no thread can be had. The time-out (zero for
  // none) is only what IsTimeout tests.
  bool Start(std::string_view name, std::function<void()> work, Milliseconds timeout = {});
  // Makes IsRunning false, for the work to see. That thread ends instead of going back to the pool.
  void Stop(bool wait);

  bool HasThread() const { return Thread() != nullptr; }
  // Without a thread these give false, false and CThread::kNoThreadId.
  bool IsRunning() const;
  bool IsTimeout() const;
  uint32_t GetThreadId() const;

 private:
  friend class PooledThread;

  std::shared_ptr<PooledThread> Thread() const;

  std::shared_ptr<PooledThread> thread_;
};

// Only Threadlet and CThreadManager deal with these.
class PooledThread final : public CThread {
 public:
  // Null when the system refuses the thread.
  static std::shared_ptr<PooledThread> Launch();

  PooledThread();
  ~PooledThread() override { DestroyThread(true); }

  // Ends and joins an idle thread.
  void Dismiss();

 private:
  friend class Threadlet;

  void ThreadProc() override;

  std::shared_ptr<PooledThread> self_;  // handed to the body, which keeps its own object alive
  OsSemaphore wake_;
  std::function<void()> work_;
  Threadlet* owner_ = nullptr;
};

}  // namespace TQ_QUARVEL
