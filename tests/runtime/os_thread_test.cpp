#include "runtime/os_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "runtime/clock.h"
#include "support/waiting.h"

namespace TQ_QUARVEL {
namespace {

// Ends a body late, so that whoever fails to wait for it is found out.
void FinishLate(std::atomic<bool>& finished) {
  OsSleep(Milliseconds(30));
  finished = true;
}

TEST(OsThread, RunsOneBodyAtATimeAndSurvivesItsException) {
  sim::Event release;
  COSThread thread;
  thread.Join();
  ASSERT_TRUE(thread.Start("a name longer than any system keeps", [&] {
    release.Wait();
    throw std::runtime_error("from the body");
  }));
  EXPECT_FALSE(thread.Start("second", [] {}));
  EXPECT_FALSE(thread.IsCurrent());
  release.Set();
  thread.Join();

  bool wasCurrent = false;
  ASSERT_TRUE(thread.Start("third", [&] {
    wasCurrent = thread.IsCurrent();
    throw 1;
  }));
  thread.Join();
  EXPECT_TRUE(wasCurrent);
}

TEST(OsThread, EveryOtherJoinerWaitsAlsoAfterTheThreadHasJoinedItself) {
  std::atomic<bool> finished = false;
  sim::Event joinedItself;
  COSThread thread;
  ASSERT_TRUE(thread.Start("joined", [&] {
    thread.Join();
    JoinRetiredThreads();
    joinedItself.Set();
    FinishLate(finished);
  }));
  ASSERT_TRUE(joinedItself.Wait());

  const auto join = [&] {
    thread.Join();
    EXPECT_TRUE(finished);
  };
  const auto drain = [&] {
    JoinRetiredThreads();
    EXPECT_TRUE(finished);
  };
  const std::jthread joiners[] = {std::jthread(join), std::jthread(join), std::jthread(drain),
                                  std::jthread(drain)};
}

TEST(OsThread, OneThatDestroysItsOwnerIsJoinedWithTheRetired) {
  std::atomic<bool> finished = false;
  sim::Event started;
  sim::Event destroyed;
  auto thread = std::make_unique<COSThread>();
  ASSERT_TRUE(thread->Start("orphan", [&] {
    started.Wait();
    thread.reset();
    destroyed.Set();
    FinishLate(finished);
  }));
  started.Set();
  ASSERT_TRUE(destroyed.Wait());
  JoinRetiredThreads();
  EXPECT_TRUE(finished);
}

TEST(OsThread, ABodyMayHoldTheLastReferenceToItsOwner) {
  for (int i = 0; i < 100; ++i) {
    sim::Event destroyed;
    std::shared_ptr<COSThread> thread(new COSThread, [&](COSThread* last) {
      delete last;
      destroyed.Set();
    });
    ASSERT_TRUE(thread->Start("owner", [thread] {}));
    thread.reset();
    ASSERT_TRUE(destroyed.Wait());
  }
  JoinRetiredThreads();
}

TEST(OsThread, RetiringDoesNotWaitAndFreesTheObjectForAnotherStart) {
  std::atomic<bool> finished = false;
  sim::Event release;
  {
    COSThread thread;
    ASSERT_TRUE(thread.Start("retired", [&] {
      EXPECT_TRUE(release.Wait());
      FinishLate(finished);
    }));
    thread.Retire();
    EXPECT_TRUE(thread.Start("next", [] {}));
  }
  release.Set();
  JoinRetiredThreads();
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace TQ_QUARVEL
