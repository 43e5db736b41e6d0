#include "transport/packet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/noise.h"
#include "support/packet.h"
#include "transport/packet_assembler.h"

namespace TQ_QUARVEL {
namespace {

using namespace std::string_literals;
using Texts = std::vector<std::string>;

std::string PacketOfSize(size_t size) {
  return sim::Packet{.messageId = 1412, .body = sim::Noise(size - PacketHeader::kSize)}.Bytes();
}

// Feeds the stream in pieces of at most `piece` bytes and gives the frames that come out.
Texts Cut(PacketAssembler& assembler, std::string_view stream, size_t piece = SIZE_MAX) {
  Texts frames;
  while (!stream.empty()) {
    const MutableByteView room = assembler.Reserve();
    const size_t count = std::min({piece, room.size(), stream.size()});
    std::copy_n(stream.begin(), count, room.begin());
    assembler.Commit(count);
    stream.remove_prefix(count);
    for (; assembler.Peek(); assembler.Pop()) frames.emplace_back(AsText(assembler.Peek()->bytes));
  }
  return frames;
}

TEST(Packet, IsFramedAndParsedByteForByte) {
  const PacketHeader header{.argument = 7,
                            .sessionId = 0x04030201,
                            .sequence = 0x08070605,
                            .totalPackets = 9,
                            .currentPacket = 10,
                            .messageId = MessageId{1570},
                            .bodyLength = 999};
  const auto plain = "\xFF\0\x07\0\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x22\x06\x02\0\0\0hi"s;
  EXPECT_EQ(AsText(FramePacket(header, AsBytes("hi"))), plain);
  EXPECT_EQ(AsText(FrameRelayedPacket(header, AsBytes("hi"))), "QVRX\xCA\0\1\0\1\1\0\0\0\0\0\0"s + plain);
  EXPECT_EQ(AsText(FrameRelayMessage(RelayHeader::Type::kLogin, AsBytes("xyz"))),
            "QVRX\x69\0\1\0\1\1\3\0xyz"s);
  EXPECT_EQ(AsText(FramePacket(PacketHeader::Parse(AsBytes(plain)), AsBytes("hi"))), plain);
}

TEST(PacketAssembler, GivesWholeFramesHoweverTheStreamIsCut) {
  Texts frames = {PacketOfSize(20),
                  "QVRX\x6A\0\1\0\1\1\x2C\x01"s + sim::Noise(300),
                  sim::Packet{.messageId = 1043, .relayed = true, .body = "relayed"}.Bytes(),
                  PacketOfSize(786'431),
                  "QVRX\x6A\0\1\0\1\1\0\0"s,
                  "\xFE" + PacketOfSize(30).substr(1),
                  PacketOfSize(700'000),
                  PacketOfSize(21)};
  const auto expectWhole = [](const Texts& sent, size_t piece) {
    std::string stream;
    for (const std::string& frame : sent) stream += frame;
    PacketAssembler assembler;
    assembler.SetRelay(true);
    EXPECT_TRUE(Cut(assembler, stream, piece) == sent) << piece;
  };
  for (const size_t piece : {size_t{19}, size_t{4096}, SIZE_MAX}) expectWhole(frames, piece);
  // Byte by byte, the large ones would only take time.
  std::erase_if(frames, [](const std::string& frame) { return frame.size() > 4096; });
  expectWhole(frames, 1);
}

TEST(PacketAssembler, SkipsAnOversizedPacketButFlushesNoise) {
  const std::string small = PacketOfSize(25);
  for (const size_t size : {786'432, 3'000'000}) {
    PacketAssembler assembler;
    EXPECT_TRUE(Cut(assembler, small + PacketOfSize(size) + small, 50'000) == Texts(2, small)) << size;
  }

  // Only a relay connection knows the relay header: here it is noise that announces 4 GiB.
  PacketAssembler assembler;
  EXPECT_EQ(Cut(assembler, "QVRX\x6A\0\1\0\1\1\0\0"s + std::string(8, '\xFF') + small), Texts{});
  EXPECT_EQ(Cut(assembler, small), Texts{small});
}

// Under a limit that refuses, a header that announces more than it allows reserves nothing, whether the next
// read comes before the header has been looked at or after.
TEST(PacketAssembler, RefusesAnOversizedAnnouncementWithoutReservingIt) {
  std::string header = sim::Packet{.messageId = 1508}.Bytes();
  header.replace(16, 4, "\xFF\xFF\xFF\xFF");
  for (const bool lookedAt : {false, true}) {
    PacketAssembler assembler;
    assembler.SetFrameLimit(16'384, PacketAssembler::Oversize::kRefuse);
    std::ranges::copy(header, assembler.Reserve().begin());
    assembler.Commit(header.size());
    if (lookedAt) {
      EXPECT_FALSE(assembler.Peek());
    }
    EXPECT_TRUE(assembler.Reserve().empty()) << lookedAt;
    EXPECT_TRUE(assembler.IsRefused());
    EXPECT_LE(assembler.Capacity(), 16'384 + PacketAssembler::kLeastRoom) << lookedAt;
  }
}

// While the first frame waits, looking ahead finds a refused header behind it, however the stream comes in
// and is moved in the buffer; the frames before that header are still given.
TEST(PacketAssembler, LooksAheadForARefusalBehindAFrameThatWaits) {
  std::string oversized = PacketOfSize(20);
  oversized.replace(16, 4, "\xFF\xFF\xFF\xFF");
  Texts sent;
  std::string stream;
  for (size_t i = 0; i < 3000; ++i) stream += sent.emplace_back(PacketOfSize(20 + i % 50));
  stream += oversized;

  PacketAssembler assembler;
  assembler.SetFrameLimit(16'384, PacketAssembler::Oversize::kRefuse);
  Texts frames;
  // The frames wait until the buffer is full, and are then all taken at once.
  for (std::string_view rest = stream; !rest.empty() && !assembler.IsRefused();) {
    const MutableByteView room = assembler.Reserve();
    if (room.empty()) {
      for (; assembler.Peek(); assembler.Pop()) frames.emplace_back(AsText(assembler.Peek()->bytes));
      continue;
    }
    const size_t count = std::min({size_t{777}, room.size(), rest.size()});
    std::copy_n(rest.begin(), count, room.begin());
    assembler.Commit(count);
    rest.remove_prefix(count);
    assembler.LookAhead();
  }
  EXPECT_TRUE(assembler.IsRefused());
  EXPECT_TRUE(assembler.Reserve().empty());
  for (; assembler.Peek(); assembler.Pop()) frames.emplace_back(AsText(assembler.Peek()->bytes));
  EXPECT_TRUE(frames == sent);
}

// A stream of ordinary packets stays in the buffer of a stream, a large one widens it while it comes in, and
// an empty one can be given back.
TEST(PacketAssembler, HoldsNoMoreThanTheFramesNeed) {
  PacketAssembler assembler;
  EXPECT_EQ(assembler.Capacity(), 0);
  std::string ordinary;
  for (int i = 0; i < 100; ++i) ordinary += PacketOfSize(8'212);
  EXPECT_EQ(Cut(assembler, ordinary).size(), 100);
  EXPECT_EQ(assembler.Capacity(), PacketAssembler::kStreamCapacity);

  const std::string large = PacketOfSize(786'431);
  EXPECT_EQ(Cut(assembler, large.substr(0, 1000)), Texts{});
  EXPECT_GE(assembler.Reserve().size(), large.size() - 1000);
  EXPECT_EQ(assembler.Capacity(), PacketAssembler::kLargestCapacity);
  EXPECT_EQ(Cut(assembler, large.substr(1000) + PacketOfSize(30).substr(0, 10)), Texts{large});
  assembler.Release();  // an unfinished packet is kept
  EXPECT_EQ(Cut(assembler, PacketOfSize(30).substr(10)), Texts{PacketOfSize(30)});
  EXPECT_EQ(assembler.Capacity(), PacketAssembler::kStreamCapacity);

  assembler.Reserve();
  assembler.Release();  // the room is lent
  EXPECT_EQ(assembler.Capacity(), PacketAssembler::kStreamCapacity);
  assembler.Commit(0);
  assembler.Release();
  EXPECT_EQ(assembler.Capacity(), 0);
  EXPECT_EQ(Cut(assembler, PacketOfSize(25)), Texts{PacketOfSize(25)});
}

}  // namespace
}  // namespace TQ_QUARVEL
