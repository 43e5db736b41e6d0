#include "transport/worker_relief.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "support/waiting.h"

namespace TQ_QUARVEL {
namespace {

// While a worker stays occupied, spare ones step in, one more as another steps out, and never more at once
// than the most that may be at work.
TEST(WorkerRelief, SpareWorkersStepInWhileOneIsOccupiedButNoMoreThanTheMostAtOnce) {
  constexpr int kMost = WorkerRelief::kMostSpareAtWork;
  constexpr int kStepIns = 4 * kMost;
  WorkerRelief relief;
  std::mutex mutex;
  std::condition_variable changed;
  int atWork = 0;
  int most = 0;
  int stepIns = 0;
  int released = 0;
  bool finished = false;
  std::vector<std::thread> spares;
  {
    const WorkerRelief::Occupation occupied(relief);
    for (int i = 0; i < kMost + 3; ++i) {
      spares.emplace_back([&] {
        while (relief.WaitUntilNeeded()) {
          std::unique_lock lock(mutex);
          most = std::max(most, ++atWork);
          ++stepIns;
          changed.notify_all();
          changed.wait(lock, [&] { return released > 0 || finished; });
          if (released > 0) --released;
          // Before it steps out, so that this count is never above the relief's own.
          --atWork;
          changed.notify_all();
          lock.unlock();
          relief.StepOut();
        }
      });
    }
    std::unique_lock lock(mutex);
    while (stepIns < kStepIns) {
      if (!changed.wait_for(lock, sim::kPatience,
                            [&] { return stepIns >= kStepIns || (released == 0 && atWork >= kMost); })) {
        ADD_FAILURE() << "only " << stepIns << " stepped in";
        break;
      }
      // A few looks of the watch, in which no further one may step in.
      if (changed.wait_for(lock, 4 * WorkerRelief::kLookInterval, [&] { return atWork > kMost; })) break;
      if (stepIns < kStepIns) ++released;
      changed.notify_all();
    }
    finished = true;
    changed.notify_all();
  }
  relief.Stop();
  for (std::thread& spare : spares) spare.join();
  EXPECT_EQ(most, kMost);
}

}  // namespace
}  // namespace TQ_QUARVEL
