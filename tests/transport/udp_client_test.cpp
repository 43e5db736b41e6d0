#include "support/network.h"
#include "transport/blocking_socket.h"
#include "transport/packet_inbox.h"
#include "transport/tp_clients.h"
#include "transport_testing.h"

namespace TQ_QUARVEL {
namespace {

class BodySink : public PacketSink {
 public:
  bool OnFrame(uint32_t, const Frame& frame) override {
    if (refusing) return false;
    seen.Add(std::string(AsText(frame.AsPacket().value().body)));
    return true;
  }
  bool OnLoss(uint32_t) override {
    seen.Add("lost");
    return true;
  }
  void OnClosed(uint32_t) override {}

  sim::Collector<std::string> seen;
  std::atomic<bool> refusing = false;
};

using UdpClient = TransportTest;

TEST_F(UdpClient, HearsOnlyItsPeerOutlivesRefusedDatagramsAndEndsAtAnEmptyOne) {
  const auto sink = std::make_shared<BodySink>();
  TPUDPClient client([sink] { return std::make_shared<PacketInbox>(sink, 1); });
  const Endpoint remote{"127.0.0.1", sim::FreePort()};
  EXPECT_EQ(client.Send(AsBytes("not open")), -1);
  ASSERT_EQ(client.OpenFrom({"127.0.0.1"}, remote), 1);
  EXPECT_EQ(client.Open(remote), 2);
  EXPECT_EQ(client.Send(AsBytes("nobody listens yet")), 1);

  const auto peer = BlockingUdpSocket::Open({.local = remote});
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(BlockingUdpSocket::Open({.local = remote}), nullptr);
  EXPECT_EQ(client.Send(AsBytes("ping, cut to the room")), 1);
  uint8_t room[4];
  Received ping;
  do {
    ping = peer->Receive(room, sim::kPatience);
    ASSERT_EQ(ping.status, Received::Status::kOk);
  } while (AsText({room, ping.size}) != "ping");
  EXPECT_EQ(peer->Receive(room, 10ms).status, Received::Status::kTimedOut);

  // At the peer's own address, which Wine gives every loopback datagram anyway.
  const auto stranger = BlockingUdpSocket::Open({.local = Endpoint{"127.0.0.1"}});
  EXPECT_TRUE(stranger->SendTo(ping.source, AsBytes(Wire("forged"))));
  EXPECT_TRUE(stranger->SendTo(ping.source, {}));
  EXPECT_TRUE(peer->SendTo(ping.source, AsBytes(Wire("genuine"))));
  EXPECT_TRUE(peer->SendTo(ping.source, {}));
  EXPECT_TRUE(peer->SendTo(ping.source, {}));
  EXPECT_EQ(sink->seen.WaitForCount(2), (Texts{"genuine", "lost"}));

  client.Close();
  ASSERT_EQ(client.Open(remote), 1);
  client.Send(AsBytes("port"));
  const uint16_t port = peer->Receive(room, sim::kPatience).source.port;
  EXPECT_TRUE(port > 10'000 && port < 20'000) << port;
  EXPECT_EQ(sink->seen.Count(), 2U);
}

// A client whose peer has heard from it, so that each can send to the other.
class LinkedUdpClient : public TransportTest {
 protected:
  void Link() {
    ASSERT_NE(peer, nullptr);
    ASSERT_EQ(client.OpenFrom({"127.0.0.1"}, remote), 1);
    client.Send(AsBytes("here"));
    uint8_t room[4];
    const Received here = peer->Receive(room, sim::kPatience);
    ASSERT_EQ(here.status, Received::Status::kOk);
    client_ = here.source;
  }

  void Say(const std::string& body) const { EXPECT_TRUE(peer->SendTo(client_, AsBytes(Wire(body)))); }

  const std::shared_ptr<BodySink> sink = std::make_shared<BodySink>();
  const std::shared_ptr<PacketInbox> inbox = std::make_shared<PacketInbox>(sink, 1);
  TPUDPClient client{[inbox = inbox] { return inbox; }};
  const Endpoint remote{"127.0.0.1", sim::FreePort()};
  const std::unique_ptr<BlockingUdpSocket> peer = BlockingUdpSocket::Open({.local = remote});

 private:
  Endpoint client_;
};

// Streams are read in short pieces while a caller waits on another connection, but a datagram that is cut
// short is lost.
TEST_F(LinkedUdpClient, ReceivesWholeDatagramsWhileACallerWaitsOnAnotherConnection) {
  Link();
  const auto other = std::make_shared<PacketInbox>(sink, 2);
  const AnswerWait awaited = other->AwaitAnswer();
  const std::string large(40'000, 'v');
  Say(large);
  Say("after");
  EXPECT_EQ(sink->seen.WaitForCount(2), (Texts{large, "after"}));
}

// Reads ahead for a caller mostly find nothing, and must not keep a quiet connection's buffer. The packet is
// refused until then, so that the buffer is held when the read ahead comes.
TEST_F(LinkedUdpClient, GivesItsBufferBackWhenQuietAfterAReadAheadFoundNothing) {
  Link();
  sink->refusing = true;
  Say("one");
  ASSERT_TRUE(sim::Eventually([&] { return inbox->IsBehind(); }));
  {
    const AnswerWait awaited = inbox->AwaitAnswer();
    ReadAheadForWaitingCallers();
  }
  sink->refusing = false;
  EXPECT_EQ(sink->seen.WaitForCount(1), Texts{"one"});
  EXPECT_TRUE(sim::Eventually([&] { return inbox->Capacity() == 0; }));
}

}  // namespace
}  // namespace TQ_QUARVEL
