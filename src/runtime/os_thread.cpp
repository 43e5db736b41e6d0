#include "runtime/os_thread.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <list>
#include <thread>
#include <utility>

#include "platform/shared_library.h"
#include "platform/system.h"
#include "runtime/callback_gate.h"
#include "runtime/immortal.h"
#include "runtime/trace.h"

namespace TQ_QUARVEL {

// One thread from its start to its join. Its owner or the retired list keeps it that long.
struct ThreadRun {
  void Join() {
    // The thread may be stopping the very callback that joins it.
    const CallbackGate::Draining draining;
    const std::lock_guard lock(joinMutex);
    if (thread.joinable()) JoinThread(thread, bodyEnded);
  }

  std::mutex joinMutex;
  std::thread thread;
  std::atomic<bool> bodyEnded = false;
  std::atomic<bool> retired = false;
};

namespace {

thread_local const ThreadRun* currentRun = nullptr;

bool IsCalling(const ThreadRun& run) { return &run == currentRun; }

class RetiredThreads {
 public:
  static RetiredThreads& Instance() {
    static Immortal<RetiredThreads> instance;
    return *instance;
  }

  void Add(const std::shared_ptr<ThreadRun>& run) {
    const std::lock_guard lock(mutex_);
    if (!run->retired.exchange(true)) runs_.push_back(run);
  }

  // Keeps the list short in a process that runs for months, at the cost of no real wait.
  void JoinEnded() {
    JoinEach([](const ThreadRun& run) { return run.bodyEnded.load(); });
  }

  void JoinAll() {
    JoinEach([](const ThreadRun&) { return true; });
  }

 private:
  // A run stays listed until it is joined, so that a second caller waits for it too.
  void JoinEach(bool (*wanted)(const ThreadRun&)) {
    std::unique_lock lock(mutex_);
    while (true) {
      const auto found = std::find_if(runs_.begin(), runs_.end(),
                                      [&](const auto& run) { return !IsCalling(*run) && wanted(*run); });
      if (found == runs_.end()) return;
      const std::shared_ptr<ThreadRun> run = *found;
      lock.unlock();
      run->Join();
      lock.lock();
      runs_.remove(run);
    }
  }

  std::mutex mutex_;
  std::list<std::shared_ptr<ThreadRun>> runs_;
};

void RetireRun(const std::shared_ptr<ThreadRun>& run) {
  RetiredThreads::Instance().JoinEnded();
  RetiredThreads::Instance().Add(run);
}

void RunThread(ThreadRun* run, const std::string& name, std::function<void()> body) {
  currentRun = run;
  RunGuarded([&] { SetCurrentThreadName(name); });
  RunGuarded(body);
  // What the body captured may be the last reference to the thread's owner.
  body = nullptr;
  run->bodyEnded = true;
}

}  // namespace

bool COSThread::Start(std::string name, std::function<void()> body) try {
  KeepModuleLoaded();
  const std::lock_guard lock(mutex_);
  if (run_) {
    if (!run_->bodyEnded && !run_->retired) return false;
    RetireRun(run_);
  }
  auto run = std::make_shared<ThreadRun>();
  run->thread = std::thread(RunThread, run.get(), std::move(name), std::move(body));
  run_ = std::move(run);
  return true;
} catch (const std::exception&) {
  return false;
}

void COSThread::Join() {
  const std::shared_ptr<ThreadRun> run = LatestRun();
  if (!run) return;
  IsCalling(*run) ? RetireRun(run) : run->Join();
}

void COSThread::Retire() {
  const std::lock_guard lock(mutex_);
  if (run_) RetireRun(std::exchange(run_, nullptr));
}

bool COSThread::IsCurrent() const {
  const std::lock_guard lock(mutex_);
  return run_ && IsCalling(*run_);
}

std::shared_ptr<ThreadRun> COSThread::LatestRun() const {
  const std::lock_guard lock(mutex_);
  return run_;
}

void JoinRetiredThreads() { RetiredThreads::Instance().JoinAll(); }

void RunGuarded(const std::function<void()>& work) noexcept {
  try {
    work();
  } catch (const std::exception& error) {
    TracePrint("Stopped an exception: %s\n", error.what());
  } catch (...) {
    TracePrint("Stopped an unknown exception\n");
  }
}

}  // namespace TQ_QUARVEL
