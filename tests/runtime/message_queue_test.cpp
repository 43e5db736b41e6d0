#include "runtime/message_queue.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/block_pool.h"

namespace TQ_QUARVEL {
namespace {

TEST(MessageQueue, KeepsTheOrderAndRefusesWhatItMust) {
  CMsgQue queue(2);
  EXPECT_FALSE(queue.PushMessage(9, 0, 0, 10));
  EXPECT_TRUE(queue.PushMessage(1, 11, 12, 0));
  EXPECT_TRUE(queue.PushMessage(2, 0, 0, 9));
  EXPECT_FALSE(queue.PushMessage(3));

  const QueuedMessage first = queue.RecvMessage(false).value();
  EXPECT_EQ(std::tuple(first.id, first.p1, first.p2), std::tuple(1u, 11u, 12u));
  queue.ClearMessage();
  EXPECT_FALSE(queue.RecvMessage(false));
}

TEST(MessageQueue, AStopLosesNothingQueuedAndReleasesTheReceiver) {
  constexpr uint32_t kCount = 3000;
  CMsgQue queue(kCount + 1);
  const std::jthread sender([&] {
    for (uint32_t id = 0; id < kCount; ++id) EXPECT_TRUE(queue.PushMessage(id));
    queue.StopMessage();
    EXPECT_FALSE(queue.PushMessage(kCount));
  });
  uint32_t received = 0;
  while (const auto message = queue.RecvMessage(true)) ASSERT_EQ(message->id, received++);
  EXPECT_EQ(received, kCount);
}

TEST(BlockPool, UsesUpAChunkInOrderAndReusesFreedBlocksFirst) {
  BlockPool pool;
  auto* const first = static_cast<std::byte*>(pool.allocate(32));
  for (size_t i = 1; i < 1024; ++i) ASSERT_EQ(pool.allocate(32), first + i * 32);
  void* const ofSecondChunk = pool.allocate(32);
  EXPECT_NE(ofSecondChunk, first);
  pool.deallocate(first, 32);
  EXPECT_EQ(pool.allocate(32), first);
  EXPECT_THROW((void)pool.allocate(33), std::bad_alloc);
}

}  // namespace
}  // namespace TQ_QUARVEL
