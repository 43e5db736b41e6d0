#include "runtime/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "support/waiting.h"

namespace TQ_QUARVEL {
namespace {

using namespace std::chrono_literals;

TEST(Event, AnAutoResetSignalServesOneWaitAndAManualOneAllUntilReset) {
  COSEvent automatic;
  COSEvent manual(COSEvent::kManualReset);
  for (COSEvent* event : {&automatic, &manual}) {
    EXPECT_FALSE(event->Wait(0ms));
    event->Set();
    event->Set();
    EXPECT_TRUE(event->IsSet());
    EXPECT_TRUE(event->Wait(0ms));
  }
  EXPECT_FALSE(automatic.Wait(0ms));
  EXPECT_TRUE(manual.Wait(0ms));
  manual.Reset();
  EXPECT_FALSE(manual.Wait(0ms));
}

TEST(Event, AWaitThatTimesOutHasLastedItsTimeByTheClock) {
  const int64_t start = OsGetMilliseconds();
  EXPECT_GE(start, 0);
  EXPECT_FALSE(COSEvent().Wait(30ms));
  EXPECT_GE(OsGetMilliseconds() - start, 30);
}

TEST(Event, TheWaiterMayDestroyItAtOnce) {
  for (int i = 0; i < 200; ++i) {
    auto event = std::make_unique<COSEvent>();
    const std::jthread setter([target = event.get()] { target->Set(); });
    ASSERT_TRUE(event->Wait(sim::kPatience));
    event.reset();
  }
}

TEST(Semaphore, CountsEveryPost) {
  OsSemaphore semaphore(1);
  const std::jthread poster([&] {
    semaphore.Post();
    semaphore.Post();
  });
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(semaphore.Wait(sim::kPatience));
  EXPECT_FALSE(semaphore.Wait(0ms));
}

}  // namespace
}  // namespace TQ_QUARVEL
