#include "runtime/callback_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace TQ_QUARVEL {
namespace {

TEST(CallbackGate, ShutWaitsForTheRunningCallAndLetsNoOtherIn) {
  CallbackGate gate;
  std::latch entered(1);
  std::atomic<bool> finished = false;
  const std::jthread caller([&] {
    gate.Pass([&] {
      entered.count_down();
      while (!gate.IsShut()) std::this_thread::yield();
      finished = true;
    });
  });

  entered.wait();
  gate.Shut();
  EXPECT_TRUE(finished);
  EXPECT_FALSE(gate.Pass([] { ADD_FAILURE(); }));
}

TEST(CallbackGate, CallbacksMayShutTheirOwnGateAndEachOthers) {
  CallbackGate first;
  CallbackGate second;
  std::latch bothInside(2);
  const auto shutBoth = [&](CallbackGate& own, CallbackGate& other) {
    EXPECT_TRUE(own.Pass([&] {
      EXPECT_TRUE(CallbackGate::InCallback());
      bothInside.arrive_and_wait();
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
