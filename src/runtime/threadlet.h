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
class IThreadLet {
 public:
  // Work that is still running carries on by itself.
  virtual ~IThreadLet() = default;

  // False while the previous work is still running, or when no thread can be had. The time-out (zero for
  // none) is only what IsTimeout tests.
  virtual bool Start(std::string_view name, std::function<void()> work, Milliseconds timeout) = 0;
  // Makes IsRunning false, for the work to see.
  virtual void Stop(bool wait) = 0;

  virtual bool HasThread() const = 0;
  // Without a thread these give false, false and CThread::kNoThreadId.
  virtual bool IsRunning() const = 0;
  virtual bool IsTimeout() const = 0;
  virtual uint32_t GetThreadId() const = 0;
};

// Borrows its thread from the pool. One that was stopped ends instead of going back.
class Threadlet final : public IThreadLet {
 public:
  Threadlet() = default;
  ~Threadlet() override;
  Threadlet(const Threadlet&) = delete;
  Threadlet& operator=(const Threadlet&) = delete;

  bool Start(std::string_view name, std::function<void()> work, Milliseconds timeout) override;
  void Stop(bool wait) override;
  bool HasThread() const override { return Thread() != nullptr; }
  bool IsRunning() const override;
  bool IsTimeout() const override;
  uint32_t GetThreadId() const override;

 private:
  friend class PooledThread;

  std::shared_ptr<PooledThread> Thread() const;
  static void GiveBack(std::shared_ptr<PooledThread> thread) noexcept;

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
