/*
 * Checks the buffer between a stream's input and its reader. Input stores bytes, Peek copies some
 * out, and Consume then removes what was peeked. The two callbacks write into one string, so the
 * tests see both the order and the number of the signals to pause, to continue and that there is
 * room.
 */
#include "media/playback/stream_flow_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/noise.h"

namespace TQ_QUARVEL {
namespace {

constexpr size_t kKibibyte = 1024;

class FlowBuffer : public testing::Test {
 protected:
  bool Put(size_t length) { return buffer.Input(Bytes(length)); }

  void Take(size_t length) {
    Bytes scratch(length);
    ASSERT_TRUE(buffer.Consume(buffer.Peek(scratch)));
  }

  std::string events;
  StreamFlowBuffer buffer{[this](bool stop) { events += stop ? "pause " : "continue "; },
                          [this] { events += "room "; }};
};

TEST_F(FlowBuffer, PausesOnceAtTheHighMarkAndContinuesOnceAtTheLowMark) {
  ASSERT_TRUE(Put(2048 * kKibibyte - 1));
  EXPECT_EQ(events, "");
  ASSERT_TRUE(Put(1));
  EXPECT_EQ(events, "pause ");
  ASSERT_TRUE(Put(1));
  // Leaves 512 KiB + 1 byte, just above the low mark; the next byte taken reaches it.
  Take(1536 * kKibibyte);
  EXPECT_EQ(events, "pause ");
  Take(1);
  EXPECT_EQ(events, "pause continue ");
  Take(512 * kKibibyte);
  EXPECT_EQ(events, "pause continue ");
}

TEST_F(FlowBuffer, StaysPausedWhileHeld) {
  buffer.Hold();
  ASSERT_TRUE(Put(2048 * kKibibyte));
  // The buffer is empty now, but the hold still forbids the signal to continue. Below it is the
  // other way round: released while full, it waits for the reset.
  buffer.Reset();
  EXPECT_EQ(events, "pause ");
  buffer.Release();
  EXPECT_EQ(events, "pause continue ");

  events.clear();
  buffer.Hold();
  ASSERT_TRUE(Put(2048 * kKibibyte));
  buffer.Release();
  EXPECT_EQ(events, "pause ");
  buffer.Reset();
  EXPECT_EQ(events, "pause continue ");
}

TEST_F(FlowBuffer, RefusesWhatDoesNotFitAndSaysWhenItWould) {
  ASSERT_TRUE(Put(5120 * kKibibyte - 10));
  // Refused as a whole: only 10 bytes are free, and Unread shows that none was stored.
  EXPECT_FALSE(Put(100));
  EXPECT_EQ(buffer.Unread(), 5120 * kKibibyte - 10);
  // Makes 99 bytes free, one short of the refused 100.
  Take(89);
  EXPECT_EQ(events, "pause ");
  Take(1);
  EXPECT_EQ(events, "pause room ");
  EXPECT_TRUE(Put(100));
}

TEST_F(FlowBuffer, AResetBetweenPeekAndConsumeKeepsTheNewBytes) {
  Bytes scratch(16);
  ASSERT_TRUE(buffer.Input(AsBytes("before")));
  const auto stale = buffer.Peek(scratch);
  buffer.Reset();
  ASSERT_TRUE(buffer.Input(AsBytes("after the seek")));

  // The reset has begun a new generation, so consuming by the old chunk would remove bytes that
  // were never read.
  EXPECT_FALSE(buffer.Consume(stale));
  const auto fresh = buffer.Peek(scratch);
  EXPECT_EQ(AsText(fresh.bytes), "after the seek");
  EXPECT_NE(fresh.generation, stale.generation);
}

TEST_F(FlowBuffer, KeepsEveryByteInOrderAroundItsEnd) {
  // Neither piece nor scratch size divides the capacity, so the 12 MiB pass its end at uneven
  // places.
  constexpr size_t kPiece = 99'991;
  const std::string sent = sim::Noise(12 * 1024 * kKibibyte);
  std::string received;
  Bytes scratch(700'001);
  size_t at = 0;
  while (received.size() < sent.size()) {
    while (at < sent.size() && buffer.Input(AsBytes(std::string_view(sent).substr(at, kPiece)))) at += kPiece;
    const auto chunk = buffer.Peek(scratch);
    received += AsText(chunk.bytes);
    buffer.Consume(chunk);
  }
  // Not EXPECT_EQ, which would print megabytes on a failure.
  EXPECT_TRUE(received == sent);
}

}  // namespace
}  // namespace TQ_QUARVEL
