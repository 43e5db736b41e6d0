#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "runtime/pooled_timer.h"
#include "runtime/thread_manager.h"
#include "runtime/timer_table.h"
#include "support/process_counts.h"
#include "support/waiting.h"

namespace TQ_QUARVEL {
namespace {

using namespace std::chrono_literals;

class TimerTable : public testing::Test {
 protected:
  ~TimerTable() override { JoinRetiredThreads(); }

  CParaTimerImp& table_ = CParaTimerImp::Instance();
};

TEST_F(TimerTable, RefusesBadIdsAndMoreThanTenThousand) {
  const auto never = [](int32_t) { ADD_FAILURE(); };
  EXPECT_FALSE(table_.SetTimer(-1, 1h, never));
  EXPECT_FALSE(table_.SetTimer(0, 1h, nullptr));
  for (int32_t id = 0; id < 10000; ++id) ASSERT_TRUE(table_.SetTimer(id, 1h, never));
  EXPECT_FALSE(table_.SetTimer(10000, 1h, never));
  table_.KillTimer(0);
  EXPECT_FALSE(table_.SetTimer(1, 1h, never));
  EXPECT_TRUE(table_.SetTimer(0, 1h, never));
  for (int32_t id = 0; id <= 10000; ++id) table_.KillTimer(id);
}

TEST_F(TimerTable, RepeatsNoFasterThanItsIntervalBesideALaterTimerAndDespiteExceptions) {
  ASSERT_TRUE(table_.SetTimer(1, 1h, [](int32_t) { ADD_FAILURE(); }));
  sim::Collector<Clock::time_point> times;
  times.Add(Clock::now());
  ASSERT_TRUE(table_.SetTimer(2, 20ms, [&](int32_t) {
    times.Add(Clock::now());
    throw std::runtime_error("from the callback");
  }));
  const auto seen = times.WaitForCount(4);
  table_.KillTimer(2);
  table_.KillTimer(1);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i] - seen[i - 1], 20ms);
}

TEST_F(TimerTable, KillWaitsForTheRunningCall) {
  sim::Event entered;
  std::atomic<bool> inside = false;
  ASSERT_TRUE(table_.SetTimer(1, 0ms, [&](int32_t) {
    inside = true;
    entered.Set();
    OsSleep(30ms);
    inside = false;
  }));
  ASSERT_TRUE(entered.Wait());
  table_.KillTimer(1);
  EXPECT_FALSE(inside);
}

TEST_F(TimerTable, ACallbackMayReplaceItsTimerAndAnEmptyTableKeepsNoThread) {
  const auto replaceOnce = [&] {
    sim::Collector<int32_t> calls;
    ASSERT_TRUE(table_.SetTimer(3, 0ms, [&](int32_t id) {
      table_.KillTimer(id);
      calls.Add(-id);
      EXPECT_TRUE(table_.SetTimer(id, 0ms, [&](int32_t same) { calls.Add(same); }));
    }));
    const auto seen = calls.WaitForCount(2);
    table_.KillTimer(3);
    JoinRetiredThreads();
    EXPECT_EQ(std::pair(seen[0], seen[1]), std::pair(-3, 3));
  };
  replaceOnce();
  const size_t threads = sim::ThreadCount();
  for (int i = 0; i < 5; ++i) replaceOnce();
  EXPECT_TRUE(sim::Eventually([&] { return sim::ThreadCount() <= threads; }));
}

TEST(PooledTimer, ABlockedCallbackNeitherOverlapsItselfNorDelaysOthers) {
  // Shared, because a call that has been started outlives its timer.
  struct Calls {
    sim::Collector<int> blocked, periodic, once;
    sim::Event release;
  };
  const auto calls = std::make_shared<Calls>();
  {
    CKqTimer blocked("blocked"), periodic("periodic"), once("once"), distant("distant");
    distant.Start([] { ADD_FAILURE(); }, {.delay = 1h});
    blocked.Start(
        [calls] {
          calls->blocked.Add(0);
          calls->release.Wait();
        },
        {.period = 1ms});
    once.Start([calls] { calls->once.Add(0); }, {.delay = 1ms});
    calls->blocked.WaitForCount(1);
    calls->once.WaitForCount(1);
    periodic.Start([calls] { calls->periodic.Add(0); }, {.period = 5ms});
    calls->periodic.WaitForCount(5);
  }
  EXPECT_EQ(calls->blocked.Count(), 1u);
  EXPECT_EQ(calls->once.Count(), 1u);
  calls->release.Set();
  EXPECT_TRUE(sim::Eventually([&] { return calls.use_count() == 1; }));
  CThreadManager::Instance().StopIdleThreads();
}

}  // namespace
}  // namespace TQ_QUARVEL
