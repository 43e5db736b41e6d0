#include "runtime/callback_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/waiting.h"

namespace TQ_QUARVEL {
namespace {

TEST(CallbackGate, ShutWaitsForTheRunningCallAndLetsNoOtherIn) {
  CallbackGate gate;
  sim::Event entered;
  std::atomic<bool> finished = false;
  const std::jthread caller([&] {
    gate.Pass([&] {
      entered.Set();
      while (!gate.IsShut()) std::this_thread::yield();
      finished = true;
    });
  });

  EXPECT_TRUE(entered.Wait());
  gate.Shut();
  EXPECT_TRUE(finished);
  EXPECT_FALSE(gate.Pass([] { ADD_FAILURE(); }));
}

TEST(CallbackGate, CallbacksMayShutTheirOwnGateAndEachOthers) {
  CallbackGate first;
  CallbackGate second;
  sim::Collector<CallbackGate*> inside;
  const auto shutBoth = [&](CallbackGate& own, CallbackGate& other) {
    EXPECT_TRUE(own.Pass([&] {
      EXPECT_TRUE(CallbackGate::InCallback());
      inside.Add(&own);
      inside.WaitForCount(2);
      own.Shut();
      other.Shut();
    }));
    EXPECT_FALSE(CallbackGate::InCallback());
  };

  const std::jthread other([&] { shutBoth(second, first); });
  shutBoth(first, second);
}

}  // namespace
}  // namespace TQ_QUARVEL
