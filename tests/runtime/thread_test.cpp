#include "runtime/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/system.h"
#include "runtime/thread_manager.h"
#include "runtime/threadlet.h"
#include "support/waiting.h"

namespace TQ_QUARVEL {
namespace {

using namespace std::chrono_literals;

class Scripted final : public CThread {
 public:
  explicit Scripted(std::function<void(Scripted&)> body, size_t queueSize = 0)
      : CThread({}, queueSize), body_(std::move(body)) {}
  ~Scripted() override { DestroyThread(true); }

  using CThread::WaitForStop;

 private:
  // Runs a copy, because the body may destroy this object.
  void ThreadProc() override {
    const auto body = body_;
    body(*this);
  }

  std::function<void(Scripted&)> body_;
};

TEST(Thread, StopsOnRequestAndRunsNeverOverlap) {
  std::atomic<int> begun = 0;
  std::atomic<int> ended = 0;
  Scripted thread([&](Scripted& self) {
    EXPECT_EQ(begun++, ended);
    EXPECT_EQ(self.GetThreadId(), OsCurrentThreadId());
    EXPECT_FALSE(self.CreateThread());
    EXPECT_TRUE(self.WaitForStop(sim::kPatience));
    OsSleep(20ms);
    ++ended;
  });
  thread.DestroyThread(true);
  EXPECT_TRUE(thread.IsStopped());
  EXPECT_EQ(thread.GetThreadName(), "Nonamed");
  EXPECT_EQ(thread.GetThreadId(), CThread::kNoThreadId);
  EXPECT_FALSE(thread.PushMessage(1));

  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(thread.CreateThread());
    EXPECT_FALSE(thread.IsStopped());
    thread.DestroyThread(false);
  }
  thread.DestroyThread(true);
  EXPECT_EQ(ended, 2);
}

TEST(Thread, AStopWakesABodyThatWaitsForMessages) {
  std::vector<uint32_t> ids;
  Scripted thread(
      [&](Scripted& self) {
        while (ids.size() < 2) ids.push_back(self.RecvMessage(true).value().id);
      },
      2);
  ASSERT_TRUE(thread.CreateThread());
  EXPECT_TRUE(thread.PushMessage(7));
  thread.DestroyThread(true);
  EXPECT_EQ(ids, (std::vector<uint32_t>{7, 205}));
}

TEST(Thread, ABodyMayDestroyItsObject) {
  sim::Event destroyed;
  std::unique_ptr<Scripted> thread;
  thread = std::make_unique<Scripted>(
      [&](Scripted&) {
        thread.reset();
        destroyed.Set();
      },
      1);
  ASSERT_TRUE(thread->CreateThread());
  ASSERT_TRUE(destroyed.Wait());
  JoinRetiredThreads();
}

class ThreadletTest : public testing::Test {
 protected:
  ~ThreadletTest() override { CThreadManager::Instance().StopIdleThreads(); }

  // Runs work that throws, and returns the id of the thread that served it.
  uint32_t RunOnce() {
    uint32_t id = CThread::kNoThreadId;
    const auto work = [&] {
      id = OsCurrentThreadId();
      EXPECT_TRUE(threadlet_.IsRunning());
      EXPECT_FALSE(threadlet_.IsTimeout());
      throw std::runtime_error("from the work");
    };
    EXPECT_TRUE(threadlet_.Start("once", work, {}));
    EXPECT_TRUE(sim::Eventually([&] { return !threadlet_.HasThread(); }));
    return id;
  }

  Threadlet threadlet_;
};

TEST_F(ThreadletTest, AnIdleThreadIsUsedAgain) {
  const uint32_t first = RunOnce();
  EXPECT_NE(first, CThread::kNoThreadId);
  EXPECT_EQ(RunOnce(), first);
  EXPECT_EQ(threadlet_.GetThreadId(), CThread::kNoThreadId);
}

TEST_F(ThreadletTest, AStoppedThreadIsNotHandedOutAgain) {
  const auto untilStopped = [&] { EXPECT_TRUE(sim::Eventually([&] { return !threadlet_.IsRunning(); })); };
  ASSERT_TRUE(threadlet_.Start("slow", untilStopped, 1ms));
  EXPECT_FALSE(threadlet_.Start("busy", [] {}, {}));
  EXPECT_TRUE(sim::Eventually([&] { return threadlet_.IsTimeout(); }));
  threadlet_.Stop(true);
  EXPECT_FALSE(threadlet_.HasThread());
  EXPECT_NE(RunOnce(), CThread::kNoThreadId);
}

}  // namespace
}  // namespace TQ_QUARVEL
