/*
 * Runs a client TCP socket against a simulated device on the loopback, mostly sending bytes from
 * the device's end and comparing what the callbacks note in `events`. Heartbeats come from the
 * tests themselves, so keepalives, timeouts and reconnects are waited for by ticking. Packets and
 * losses arrive asynchronously: a test waits for a count when it expects something, and calls
 * Settle() before it asserts that nothing more came.
 */
#include <stdexcept>

#include "support/network.h"
#include "support/noise.h"
#include "transport_testing.h"

namespace TQ_QUARVEL {
namespace {

class TcpCliSocket : public TransportTest {
 protected:
  SocketPtr socket = CreateDeviceSocket(ConnectType::kTcp);

  // Ticks the heartbeat until the condition holds.
  template <typename Condition>
  bool TickUntil(Condition holds) {
    return sim::Eventually([&] {
      socket->HeartbeatTick();
      return holds();
    });
  }

  // Shared with callbacks, which may outlast the test's body.
  std::atomic<int> offers = 0;
  // Means "take packets now" in the test of kNotNow, and "a callback is running" in the one about
  // overlaps.
  std::atomic<bool> flag = false;
  sim::Event entered;
  sim::Event release;
  std::string received;
};

TEST_F(TcpCliSocket, ConnectsOnceAndSaysWhyItCannot) {
  const sim::ClosedPort closed;
  const Endpoint remote{device.Address(), device.Port()};
  EXPECT_EQ(CreateDeviceSocket(ConnectType{5}), nullptr);
  // Without a connection a send gives -2; the empty send at the end gives -1 although the socket
  // is connected.
  EXPECT_EQ(socket->Send(AsBytes("x")), -2);
  EXPECT_EQ(socket->ConnectTo({"127.0.0.1", closed.Port()}, sim::kPatience), -1);
  EXPECT_EQ(socket->ConnectTo({"no address", device.Port()}, sim::kPatience), -1);
  // The first endpoint is the local one. The remote is the listening device, so this failure comes
  // from the local side. None of the failures spoils the socket, which connects below.
  EXPECT_EQ(socket->Connect({"127.0.0.1", closed.Port()}, remote, sim::kPatience, nullptr), -1);

  EXPECT_EQ(socket->Connect({"127.0.0.5"}, remote, sim::kPatience, nullptr), 1);
  EXPECT_EQ(socket->ConnectTo(remote, sim::kPatience), 2);
  EXPECT_EQ(device.WaitForConnection()->PeerAddress(), "127.0.0.5");
  EXPECT_EQ(socket->Send({}), -1);
}

TEST_F(TcpCliSocket, ConnectsOverIpv6) {
  std::optional<sim::Recorder> six;
  try {
    // Built inside the try block but held outside it, so that the recorder still listens when the
    // socket connects.
    six.emplace(sim::RecorderOptions{.address = "::1"});
  } catch (const std::system_error&) {
    GTEST_SKIP() << "no IPv6 loopback";
  }
  EXPECT_EQ(socket->ConnectTo({"::1", six->Port()}, sim::kPatience), 1);
}

TEST_F(TcpCliSocket, KeepsWhatFollowsTheLoginReplyUntilTheCallbacksAreSet) {
  // A body of 199 bytes is taken as the login reply, while the one of 200 with the same id before
  // it is passed over.
  const std::string reply = Wire(std::string(199, 'r'), 1001);
  const auto peer = Connect(*socket);
  EXPECT_EQ(socket->GetLoginReply(0ms), std::nullopt);
  peer->SendBytes(Wire("early") + Wire(std::string(200, 'r'), 1001) + reply + Wire("again", 1001) + "\xFE" +
                  Wire("no head flag").substr(1) + Wire("alarm"));
  peer->Close();

  EXPECT_EQ(AsText(socket->GetLoginReply(sim::kPatience).value()), reply);
  ASSERT_TRUE(peer->WaitClosed());
  Settle();
  // Set before the callbacks, because the loss is already waiting and is reported with the link:
  // 3/7.
  socket->SetLink(LinkKind::kDownload, 7);
  Observe(*socket);
  // What came before the reply is gone, and so is the frame without the head flag. "again" has the
  // id of a login reply, but the reply was already found, so it is an ordinary packet.
  EXPECT_EQ(events.WaitForCount(3), (Texts{"again", "alarm", "lost 3/7"}));
  EXPECT_EQ(AsText(socket->GetLoginReply(0ms).value()), reply);
}

TEST_F(TcpCliSocket, LogsInThroughARelayAndUnwrapsItsPackets) {
  const auto peer = Connect(*socket);
  socket->SetSocketKind(SocketKind::kRelay);
  peer->SendBytes(Wire("{}", 1001) + sim::RelayLoginReply(100) + sim::RelayLoginReply(101) +
                  sim::Packet{.messageId = 1043, .relayed = true, .body = "relayed"}.Bytes() + Wire("plain"));
  // On a relay connection a packet with id 1001 does not count as the reply; the relay's own
  // message does. Neither that packet nor the second relay message reaches the callback.
  EXPECT_EQ(AsText(socket->GetLoginReply(sim::kPatience).value()), sim::RelayLoginReply(100));
  Observe(*socket);
  EXPECT_EQ(events.WaitForCount(2), (Texts{"relayed", "plain"}));
}

TEST_F(TcpCliSocket, LosesNoByteWhileItsCallbackStalls) {
  const std::string data = sim::Noise(20'000'000);
  socket->SetCallBack(NoteLoss(), [this](const Packet& packet) {
    // Nobody sets `release` here, so the first packet stalls for the full two seconds while the
    // device keeps streaming.
    if (received.empty()) release.Wait(2s);
    received += AsText(packet.body);
    return PacketVerdict::kTaken;
  });
  const auto peer = Connect(*socket);
  peer->StreamPackets({.messageId = sim::kMonitorData}, data, 8191);
  peer->Close();
  EXPECT_EQ(events.WaitForCount(1), Texts{"lost 0/0"});
  // Reading `received` is in order only now: the loss is reported after the last packet, so no
  // callback still appends.
  EXPECT_TRUE(received == data);
}

TEST_F(TcpCliSocket, AnotherSocketConnectsWhileACallbackStalls) {
  socket->SetCallBack({}, [this](const Packet&) {
    entered.Set();
    release.Wait(2 * sim::kPatience);
    return PacketVerdict::kTaken;
  });
  Connect(*socket)->SendBytes(Wire("stall"));
  ASSERT_TRUE(entered.Wait());
  // These connects must return before `release` is set, while the first socket's callback is still
  // held.
  for (int i = 0; i < 3; ++i) Connect(*CreateDeviceSocket(ConnectType::kTcp));
  release.Set();
}

TEST_F(TcpCliSocket, NotNowHoldsBackOnlyItsOwnConnectionAndIsNoSilence) {
  socket->SetCallBack(NoteLoss(), [this](const Packet& packet) {
    ++offers;
    return flag ? NoteBody(packet) : PacketVerdict::kNotNow;
  });
  device.Ignore(sim::kAlarm);
  // With a silence limit of 1ms the ticks below would end the connection if a packet that waits to
  // be taken counted as silence.
  socket->SetKeepAlivePacket(AsBytes(Wire("")), 1h, 1ms);
  Connect(*socket)->SendBytes(Wire("held") + Wire("behind"));
  // The offers can only grow to four because a refused packet is offered again.
  ASSERT_TRUE(TickUntil([&] { return offers >= 4; }));
  Settle();

  flag = true;
  socket->Resume();
  EXPECT_EQ(events.WaitForCount(2), (Texts{"held", "behind"}));
  EXPECT_EQ(socket->Send(AsBytes(Wire("still open"))), 1);
}

TEST_F(TcpCliSocket, CallbacksOfDifferentSocketsNeverOverlap) {
  constexpr int kSockets = 8;
  std::vector<SocketPtr> sockets;
  for (int i = 0; i < kSockets; ++i) {
    sockets.push_back(CreateDeviceSocket(ConnectType::kTcp));
    sockets.back()->SetCallBack(NoteLoss(), [this](const Packet&) {
      // exchange() gives the old value, so true means that another socket's callback is inside;
      // the yield invites one in.
      EXPECT_FALSE(flag.exchange(true));
      EXPECT_TRUE(InPacketCallback());
      std::this_thread::yield();
      flag = false;
      ++offers;
      return PacketVerdict::kTaken;
    });
    const auto peer = Connect(*sockets.back());
    peer->StreamPackets({}, sim::Noise(300'000), 1000);
    peer->Close();
  }
  events.WaitForCount(kSockets);
  // 300'000 bytes in packets of 1000 make 300 per socket, 2400 in all. Each loss follows its
  // socket's packets, so eight losses mean that all were counted.
  EXPECT_EQ(offers, kSockets * 300);
  EXPECT_FALSE(InPacketCallback());
}

TEST_F(TcpCliSocket, AResetIsReportedExactlyOnce) {
  Observe(*socket);
  const auto peer = Connect(*socket);
  peer->Reset();
  // Sends may still succeed until the reset is noticed; -2 shows that the socket has let go of the
  // connection.
  ASSERT_TRUE(TickUntil([&] { return socket->Send(AsBytes(Wire("into the void"))) == -2; }));
  events.WaitForCount(1);
  // A tick and a close after the loss are both occasions to report it again, and neither may.
  socket->HeartbeatTick();
  socket->Close();
  Settle();
  EXPECT_EQ(events.Items(), Texts{"lost 0/0"});
}

TEST_F(TcpCliSocket, QueuesSendsInOrderUpToTheLimit) {
  // Set before connecting, so that the device reads nothing and the queue has to fill up.
  device.OnConnect([](const sim::ConnectionPtr& peer) { peer->Stall(); });
  device.Ignore(sim::kAlarm);
  const auto peer = Connect(*socket);
  Texts sent;
  for (;;) {
    // The seed differs for each body, so a swapped, lost or repeated packet shows in the
    // comparison. The packet refused with -3 is not recorded and must not arrive.
    std::string body = sim::Noise(9000, sent.size() + 1);
    const int32_t result = socket->Send(AsBytes(Wire(body)));
    if (result == -3) break;
    ASSERT_EQ(result, 1);
    ASSERT_LT(sent.size(), 5000u);
    sent.push_back(std::move(body));
  }
  EXPECT_GE(sent.size(), 1002u);

  peer->Resume();
  device.WaitFor(sim::kAlarm, sent.size());
  Texts arrived;
  for (const sim::Request& request : device.Received()) arrived.push_back(request.body);
  EXPECT_TRUE(arrived == sent);
}

TEST_F(TcpCliSocket, KeepsAliveAndTimesOutOnlyAfterItHasHeardSomething) {
  device.Ignore(sim::kKeepAlive);
  Observe(*socket);
  const auto peer = Connect(*socket);
  EXPECT_EQ(socket->SetKeepAlivePacket(AsBytes(Wire("alive", sim::kKeepAlive)), 5ms, 1ms), 1);
  // An empty packet is refused and leaves the 5ms interval in force; with 1h the three keepalives
  // awaited below would not come.
  EXPECT_EQ(socket->SetKeepAlivePacket({}, 1h, 1h), -1);
  const auto keepsAlive = [&] {
    const size_t before = device.Received().size();
    return TickUntil([&] { return device.Received().size() >= before + 3; });
  };
  // Far more than the 1ms limit passes here without a loss, since the device has not sent anything
  // yet.
  ASSERT_TRUE(keepsAlive());
  EXPECT_EQ(device.Received().back().body, "alive");

  socket->SetTimeoutCheck(false);
  peer->SendBytes(Wire("heard"));
  events.WaitForCount(1);
  ASSERT_TRUE(keepsAlive());

  socket->SetTimeoutCheck(true);
  ASSERT_TRUE(TickUntil([&] { return events.Count() == 2; }));
  EXPECT_EQ(events.Items(), (Texts{"heard", "lost 0/0"}));
  EXPECT_TRUE(peer->WaitClosed());
}

TEST_F(TcpCliSocket, StartsAfreshAfterACloseAndAfterReconnecting) {
  Observe(*socket);
  // 22 bytes are the header of 20 and two of the four body bytes. This rest must not be joined to
  // what the next connection brings.
  Connect(*socket)->SendBytes(Wire("first", 1001) + Wire("half").substr(0, 22));
  events.WaitForCount(1);
  socket->Close();

  const auto second = Connect(*socket);
  EXPECT_EQ(socket->GetLoginReply(0ms), std::nullopt);
  socket->SetReconnect(true);
  second->SendBytes(Wire("second") + Wire("half").substr(0, 22));
  second->Close();
  ASSERT_TRUE(TickUntil([&] { return device.Connections().size() == 3; }));
  device.Connections().back()->SendBytes(Wire("third"));
  // The callbacks outlive both the close and the reconnect. Only the device's close is reported as
  // a loss, not the socket's own.
  EXPECT_EQ(events.WaitForCount(4), (Texts{"first", "second", "lost 0/0", "third"}));
}

TEST_F(TcpCliSocket, SurvivesACallbackThatThrowsOrDropsIt) {
  socket->SetCallBack(NoteLoss(), [this](const Packet& packet) {
    if (AsText(packet.body) == "throw") throw std::runtime_error("from the callback");
    // Holds the reset until the test thread has finished using `socket`, which both threads share.
    release.Wait();
    socket.reset();
    return NoteBody(packet);
  });
  const auto peer = Connect(*socket);
  release.Set();
  peer->SendBytes(Wire("throw") + Wire("drop") + Wire("too late"));
  ASSERT_TRUE(peer->WaitClosed());
  Settle();
  // The packet after the throwing one is still delivered, and its body stays readable after the
  // reset. Dropping the socket discards "too late" and reports no loss.
  EXPECT_EQ(events.Items(), Texts{"drop"});
}

TEST_F(TcpCliSocket, CloseDoesNotWaitForTheCallbackAndLeavesItsPacketIntact) {
  socket->SetCallBack(NoteLoss(), [this](const Packet& packet) {
    entered.Set();
    EXPECT_TRUE(release.Wait());
    return NoteBody(packet);
  });
  Connect(*socket)->SendBytes(Wire("lent") + Wire("dropped"));
  ASSERT_TRUE(entered.Wait());
  // Replaces the callbacks while the old one is still running; that one finishes with "lent", and
  // "next" goes to the new one.
  Observe(*socket);
  // If this waited for the callback, `release` would not be set and the wait inside the callback
  // would fail.
  socket->Close();
  Connect(*socket)->SendBytes(Wire("next"));
  release.Set();
  EXPECT_EQ(events.WaitForCount(2), (Texts{"lent", "next"}));
}

}  // namespace
}  // namespace TQ_QUARVEL
