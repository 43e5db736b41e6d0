#include "transport/packet_inbox.h"

#include <atomic>
#include <optional>

#include "transport_testing.h"

namespace TQ_QUARVEL {
namespace {

// Notes each body with the number of its connection, and on the first one of connection 1 lets the
// answer arrive on connection 2.
class AnsweringSink : public PacketSink {
 public:
  bool OnFrame(uint32_t connId, const Frame& frame) override {
    const std::string body(AsText(frame.AsPacket().value().body));
    seen.Add(std::to_string(connId) + ":" + body);
    if (body == "first") answers->Append(AsBytes(Wire("answer")));
    return true;
  }
  bool OnLoss(uint32_t /*connId*/) override { return true; }
  void OnClosed(uint32_t /*connId*/) override {}

  std::shared_ptr<PacketInbox> answers;
  sim::Collector<std::string> seen;
};

// Takes nothing until it is told to, so that what it is offered stays waiting.
class HoldingSink : public PacketSink {
 public:
  bool OnFrame(uint32_t /*connId*/, const Frame& /*frame*/) override { return taking; }
  bool OnLoss(uint32_t /*connId*/) override { return true; }
  void OnClosed(uint32_t /*connId*/) override {}

  std::atomic<bool> taking = false;
};

using Inbox = TransportTest;

// Noise never shows that the peer lives, however long it waits; a whole packet does, as long as it waits and
// from when it was handed on.
TEST_F(Inbox, OnlyAWholePacketIsASignOfLife) {
  const auto sink = std::make_shared<HoldingSink>();
  const auto noisy = std::make_shared<PacketInbox>(sink, 1);
  const auto speaking = std::make_shared<PacketInbox>(sink, 2);
  std::string headless = Wire("");
  headless[0] = '\x7f';
  noisy->Append(AsBytes(headless + std::string(40, '\0')));
  speaking->Append(AsBytes(Wire("alive")));

  const Clock::time_point later = Clock::now() + 1h;
  EXPECT_EQ(noisy->LastSignOfLife(later), std::nullopt);
  EXPECT_EQ(speaking->LastSignOfLife(later), later);

  const Clock::time_point before = Clock::now();
  sink->taking = true;
  noisy->Resume();
  speaking->Resume();
  ASSERT_TRUE(sim::Eventually([&] { return !speaking->IsBehind() && !noisy->IsBehind(); }));
  const std::optional<Clock::time_point> heard = speaking->LastSignOfLife(later);
  ASSERT_TRUE(heard.has_value());
  EXPECT_GE(*heard, before);
  EXPECT_LT(*heard, later);
  EXPECT_EQ(noisy->LastSignOfLife(later), std::nullopt);
}

TEST_F(Inbox, AnAwaitedAnswerEndsTheTurnOfAStream) {
  const auto sink = std::make_shared<AnsweringSink>();
  const auto stream = std::make_shared<PacketInbox>(sink, 1);
  sink->answers = std::make_shared<PacketInbox>(sink, 2);
  const AnswerWait awaited = sink->answers->AwaitAnswer();

  stream->Append(AsBytes(Wire("first") + Wire("second") + Wire("third")));
  EXPECT_EQ(sink->seen.WaitForCount(4), (Texts{"1:first", "2:answer", "1:second", "1:third"}));
}

// Workers read little of each stream while a caller waits, so that they come round to the answer sooner.
TEST_F(Inbox, ReadsLittleOfOtherConnectionsWhileAnAnswerIsAwaited) {
  const auto sink = std::make_shared<AnsweringSink>();
  const auto stream = std::make_shared<PacketInbox>(sink, 1);
  const auto answers = std::make_shared<PacketInbox>(sink, 2);
  const auto roomOf = [](PacketInbox& inbox) {
    const size_t size = inbox.ReserveRoom({}, /*datagram=*/false).size();
    inbox.OnData(0);
    return size;
  };
  const size_t whole = roomOf(*stream);
  {
    AnswerWait first = answers->AwaitAnswer();
    const AnswerWait moved = std::move(first);
    EXPECT_LT(roomOf(*stream), whole);
    EXPECT_EQ(roomOf(*answers), whole);
  }
  EXPECT_EQ(roomOf(*stream), whole);
}

// A worker reads the connections that callers wait on before its read of another one, the longest awaited
// first and at most four of those it can read, and stops once their waits are over.
TEST_F(Inbox, WorkersReadAheadTheConnectionsThatCallersWaitOn) {
  const auto sink = std::make_shared<AnsweringSink>();
  std::vector<std::shared_ptr<PacketInbox>> inboxes;
  std::vector<int> reads;
  for (int i = 0; i < 6; ++i) {
    inboxes.push_back(std::make_shared<PacketInbox>(sink, i + 1));
    if (i < 5) inboxes.back()->SetReadAhead([&reads, i] { reads.push_back(i); });
  }
  ReadAheadForWaitingCallers();
  EXPECT_TRUE(reads.empty());

  std::vector<AnswerWait> waits;
  for (const int i : {5, 3, 0, 4, 1, 2}) waits.push_back(inboxes[i]->AwaitAnswer());
  AnswerWait second = inboxes[3]->AwaitAnswer();
  ReadAheadForWaitingCallers();
  EXPECT_EQ(reads, (std::vector<int>{3, 0, 4, 1}));  // the first awaited has no reader

  reads.clear();
  waits.erase(waits.begin() + 1);
  ReadAheadForWaitingCallers();
  EXPECT_EQ(reads, (std::vector<int>{3, 0, 4, 1}));  // its second wait still lives

  reads.clear();
  second = AnswerWait();
  ReadAheadForWaitingCallers();
  EXPECT_EQ(reads, (std::vector<int>{0, 4, 1, 2}));
  waits.clear();
  ReadAheadForWaitingCallers();
  EXPECT_EQ(reads, (std::vector<int>{0, 4, 1, 2}));
}

}  // namespace
}  // namespace TQ_QUARVEL
