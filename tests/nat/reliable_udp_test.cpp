#include <gtest/gtest.h>

#include <random>

#include "nat/udp_safe_recv.h"
#include "nat/udp_safe_send.h"
#include "support/cloud_wire.h"
#include "support/noise.h"

namespace TQ_QUARVEL {
namespace {

using namespace std::string_literals;
using Numbers = std::vector<uint32_t>;
using Acks = std::vector<std::pair<uint32_t, int>>;

constexpr NatTime kStart = 10'000;

Numbers DueAt(CUdpSafeSendHelper& sender, NatTime now) {
  Numbers numbers;
  for (ByteView slice = sender.GetSlice(now); !slice.empty(); slice = sender.GetSlice(now)) {
    numbers.push_back(LoadLittleEndian<uint32_t>(slice, 4));
  }
  return numbers;
}

void SendSlices(CUdpSafeSendHelper& sender, int count, NatTime now) {
  for (int i = 0; i < count; ++i) sender.PutMessage(AsBytes("x"), true, true);
  DueAt(sender, now);
}

void Put(UdpSafeRecvHelper& receiver, uint32_t seq, uint8_t flags = sim::kWholeMessage,
         std::string_view payload = "x") {
  EXPECT_TRUE(receiver.PutSlice(AsBytes(sim::Slice(seq, flags, payload))));
}

Acks TakeAcks(UdpSafeRecvHelper& receiver) {
  Acks acks;
  while (const auto ack = receiver.GetAckPacket())
    acks.emplace_back(LoadLittleEndian<uint32_t>(*ack, 4), (*ack)[8]);
  return acks;
}

std::string TakeMessages(UdpSafeRecvHelper& receiver) {
  std::string bytes;
  while (const auto message = receiver.GetWholeMessage()) bytes += AsText(*message);
  return bytes;
}

TEST(ReliableUdp, SequenceNumbersFarApartHaveWrapped) {
  EXPECT_EQ(SeqCompare(5, 100005), -1);
  EXPECT_EQ(SeqCompare(5, 100006), 1);
  EXPECT_EQ(SeqCompare(0xFFFFFFFF, 0), -1);
}

TEST(ReliableUdp, SlicesAndAcknowledgementsOnTheWire) {
  const std::string message = sim::Noise(3000);
  CUdpSafeSendHelper sender;
  EXPECT_EQ(sender.PutMessage(AsBytes(message), true, true), 3000u);
  const auto slices = sender.GetSlices(kStart);
  ASSERT_EQ(slices.size(), 3u);
  EXPECT_EQ(AsText(slices[0]), "KQIP\0\0\0\0\1\x06\0\0"s + message.substr(0, 1388));
  EXPECT_EQ(AsText(slices[1]), "KQIP\1\0\0\0\1\x02\0\0"s + message.substr(1388, 1388));
  EXPECT_EQ(AsText(slices[2]), "KQIP\2\0\0\0\1\x0A\0\0"s + message.substr(2776));

  UdpSafeRecvHelper receiver;
  for (ByteView slice : slices) receiver.PutSlice(slice);
  EXPECT_EQ(AsText(*receiver.GetAckPacket()), "KQIP\0\0\0\0\3\1\0\0"s) << "the longest run with that start";
  EXPECT_TRUE(receiver.IsAckEmpty());
  EXPECT_EQ(TakeMessages(receiver), message);
}

TEST(ReliableUdp, SliceIsResentAfterTheTimeoutOrOnceWhenOvertaken) {
  CUdpSafeSendHelper sender;
  SendSlices(sender, 13, kStart);
  sender.OnAck(10, 1, kStart);
  EXPECT_EQ(DueAt(sender, kStart + 1), (Numbers{0, 1, 2, 3, 4, 5, 6, 7}));
  sender.OnAck(10, 3, kStart + 1);
  EXPECT_EQ(DueAt(sender, kStart + 2), (Numbers{8, 9}));
  sender.OnAck(0, 8, kStart + 2);
  EXPECT_EQ(sender.GetPendingCount(), 5u);
  EXPECT_EQ(DueAt(sender, kStart + 501), Numbers{});
  EXPECT_EQ(DueAt(sender, kStart + 502), (Numbers{8, 9}));
}

TEST(ReliableUdp, OnlyASlowLinkIsLimitedToNineSlicesAFlush) {
  CUdpSafeSendHelper sender;
  const std::string twentySlices(20 * 1388, 'x');
  sender.PutMessage(AsBytes(twentySlices), true, true);
  EXPECT_EQ(sender.GetSlices(kStart).size(), 9u);

  DueAt(sender, kStart);
  sender.OnAck(0, 20, kStart + 5);
  sender.OnAck(0, 20, kStart + 3005);
  sender.PutMessage(AsBytes(twentySlices), true, true);
  EXPECT_EQ(sender.GetSlices(kStart + 3005).size(), 20u);
}

TEST(ReliableUdp, TimeoutFollowsTheRoundTripAndJumpsWhenNothingCanBeMeasured) {
  ResendTimer slow;
  for (int i = 0; i < 128; ++i) slow.AddRoundTrip(i % 2 ? 2500 : 1500);
  slow.CountAck(kStart);
  EXPECT_EQ(slow.Timeout(), 337u + 4 * 83 + 50);

  ResendTimer blind;
  for (uint32_t period = 0; period < 4; ++period) {
    EXPECT_EQ(blind.Timeout(), 500u);
    blind.CountAck(kStart + 3000 * period);
  }
  EXPECT_EQ(blind.Timeout(), 3000u);
}

TEST(ReliableUdp, AcknowledgementsCoverRunsAndRepeatWhatWasDelivered) {
  UdpSafeRecvHelper receiver;
  for (uint32_t seq = 0; seq < 18; ++seq) Put(receiver, seq);
  Put(receiver, 20);
  EXPECT_EQ(TakeAcks(receiver), (Acks{{0, 16}, {1, 16}, {2, 16}, {20, 1}}));
  TakeMessages(receiver);
  Put(receiver, 3);
  EXPECT_EQ(TakeAcks(receiver), (Acks{{3, 15}}));
}

// A video stream gets there in about two months.
TEST(ReliableUdp, OnlyWhatArrivedIsAcknowledgedWhereTheNumbersWrap) {
  UdpSafeRecvHelper receiver(0xFFFFFFFE);
  Put(receiver, 1);
  EXPECT_EQ(TakeAcks(receiver), (Acks{{1, 1}}));
  for (const uint32_t seq : Numbers{0xFFFFFFFE, 0xFFFFFFFF, 0}) Put(receiver, seq);
  TakeAcks(receiver);
  Put(receiver, 2);
  EXPECT_EQ(TakeAcks(receiver), (Acks{{0xFFFFFFFE, 5}}));
  EXPECT_EQ(TakeMessages(receiver).size(), 5u);
  Put(receiver, 0xFFFFFFFF);
  EXPECT_EQ(TakeAcks(receiver), (Acks{{0xFFFFFFFF, 4}}));
}

TEST(ReliableUdp, MissingSliceFitsAFullWindowAndOneBeyondItIsNotAcknowledged) {
  UdpSafeRecvHelper receiver;
  for (uint32_t seq = 1; seq <= 93; ++seq) Put(receiver, seq);
  TakeAcks(receiver);
  Put(receiver, 94);
  EXPECT_TRUE(receiver.IsAckEmpty());
  Put(receiver, 0);
  EXPECT_EQ(TakeMessages(receiver).size(), 94u);
}

TEST(ReliableUdp, MessageLongerThanTheWindowLosesNothing) {
  const std::string message = sim::Noise(200 * 1388);
  UdpSafeRecvHelper receiver;
  std::string received;
  for (uint32_t seq = 0; seq < 200; ++seq) {
    const int flags =
        sim::kSliceData | (seq == 0 ? sim::kSliceFirst : 0) | (seq == 199 ? sim::kSliceLast : 0);
    Put(receiver, seq, static_cast<uint8_t>(flags), std::string_view(message).substr(seq * 1388, 1388));
    received += TakeMessages(receiver);
  }
  EXPECT_TRUE(received == message);
}

TEST(ReliableUdp, MalformedSlicesAreRefused) {
  const std::string good = sim::Slice(0, sim::kWholeMessage, "x");
  UdpSafeRecvHelper receiver;
  for (const std::string& slice : {good.substr(0, 11), "X" + good.substr(1), good + std::string(1388, 'x'),
                                   sim::Slice(0, sim::kSliceAck | sim::kSliceData), sim::Slice(0, 0, "x")}) {
    EXPECT_FALSE(receiver.PutSlice(AsBytes(slice)));
  }
  EXPECT_TRUE(receiver.IsAckEmpty());
}

// The small ring wraps over and over, and the clock once.
TEST(ReliableUdp, StreamSurvivesLossDuplicationAndReordering) {
  const std::string stream = sim::Noise(1 << 20);
  std::minstd_rand random(7);
  const auto crossLink = [&random](const std::vector<Bytes>& sent) {
    std::vector<Bytes> arrived;
    constexpr size_t kCopies[] = {0, 1, 1, 1, 2};
    for (const Bytes& datagram : sent) arrived.insert(arrived.end(), kCopies[random() % 5], datagram);
    std::shuffle(arrived.begin(), arrived.end(), random);
    return arrived;
  };
  CUdpSafeSendHelper sender;
  sender.SetBufSize(1000);
  UdpSafeRecvHelper receiver;
  std::string received;
  size_t offered = 0;
  for (NatTime now = 0xFFFFF000; received.size() < stream.size() && now != 0x1000000; now += 64) {
    const ByteView rest = AsBytes(stream).subspan(offered);
    const ByteView message = rest.first(std::min<size_t>(rest.size(), 1 + random() % 1388));
    offered += sender.PutMessage(message, true, true);

    std::vector<Bytes> slices, acks;
    for (ByteView slice : sender.GetSlices(now)) slices.emplace_back(slice.begin(), slice.end());
    for (const Bytes& slice : crossLink(slices)) receiver.PutSlice(slice);
    received += TakeMessages(receiver);
    while (const auto ack = receiver.GetAckPacket()) acks.emplace_back(ack->begin(), ack->end());
    for (const Bytes& ack : crossLink(acks)) sender.OnAck(LoadLittleEndian<uint32_t>(ack, 4), ack[8], now);
  }
  EXPECT_TRUE(received == stream);
}

}  // namespace
}  // namespace TQ_QUARVEL
