#include "transport/tcp_svr_socket.h"

#include <algorithm>
#include <set>
#include <vector>

#include "support/network.h"
#include "support/waiting.h"
#include "transport_testing.h"

namespace TQ_QUARVEL {
namespace {

class TcpSvrSocket : public TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    Start({});
  }

  // In the place of the one that listens.
  void Start(CTcpSvrSocket::Rules rules) {
    server = std::make_shared<CTcpSvrSocket>(rules);
    server->SetCallBack([this, raw = server.get()](uint32_t connId, const Packet& packet) {
      const std::string body(AsText(packet.body));
      events.Add(body + " from " + raw->PeerAddress(connId));
      connIds.Add(connId);
      if (body == "settle") raw->Settle(connId);
      return body == "close" ? PacketVerdict::kClose : PacketVerdict::kTaken;
    });
    ASSERT_EQ(server->Listen({"127.0.0.1", sim::FreePort()}), 1);
  }

  // A connection that has said hello, and its id.
  std::pair<sim::ConnectionPtr, uint32_t> Greet() {
    const size_t before = connIds.Count();
    const auto peer = device.Dial(server->LocalPort());
    peer->SendBytes(Wire("hello"));
    return {peer, connIds.WaitForCount(before + 1).back()};
  }

  sim::Collector<uint32_t> connIds;
  std::shared_ptr<CTcpSvrSocket> server;
  std::shared_ptr<CconnectSocket> socket = std::make_shared<CconnectSocket>();
};

TEST_F(TcpSvrSocket, HearsEveryClientThatSendsAndClosesAtOnce) {
  sim::Recorder others[] = {sim::Recorder({.address = "127.0.0.2"}), sim::Recorder({.address = "127.0.0.3"})};
  std::multiset<std::string> expected;
  for (int i = 0; i < 200; ++i) {
    sim::Recorder& from = others[i % 2];
    const auto peer = from.Dial(server->LocalPort());
    peer->SendBytes(Wire(std::to_string(i)));
    peer->Close();
    expected.insert(std::to_string(i) + " from " + from.Address());
  }
  const Texts heard = events.WaitForCount(expected.size());
  EXPECT_EQ(std::multiset<std::string>(heard.begin(), heard.end()), expected);
  for (const uint32_t connId : connIds.WaitForCount(expected.size())) {
    ASSERT_TRUE(sim::Eventually([&] { return server->PeerAddress(connId).empty(); }));
  }
}

TEST_F(TcpSvrSocket, StopsSilentlyAndListensOnTheSamePortAtOnce) {
  const Endpoint local{"127.0.0.1", server->LocalPort()};
  EXPECT_EQ(std::make_shared<CTcpSvrSocket>()->Listen(local), -1);
  const auto [peer, connId] = Greet();
  Observe(*socket);
  ASSERT_TRUE(server->BindConnection(socket, connId));

  server->StopListen();
  ASSERT_TRUE(sim::ListenAgain([&] { return server->Listen(local) == 1; }));
  EXPECT_TRUE(peer->WaitClosed());
  EXPECT_EQ(socket->Send(AsBytes("x")), -1);
  Greet();
  Settle();
  EXPECT_EQ(events.Items(), Texts(2, "hello from 127.0.0.1"));

  server.reset();
  EXPECT_EQ(socket->Send(AsBytes("x")), -1);
}

TEST_F(TcpSvrSocket, ABoundConnectionBelongsToItsFirstSocketAlone) {
  EXPECT_EQ(socket->Send(AsBytes("x")), 0);
  const auto [peer, connId] = Greet();
  ASSERT_TRUE(server->BindConnection(socket, connId));
  EXPECT_FALSE(server->BindConnection(std::make_shared<CconnectSocket>(), connId));

  device.Ignore(sim::kKeepAlive);
  socket->SetKeepAlivePacket(AsBytes(Wire("alive", sim::kKeepAlive)), 1h, 1h);
  socket->HeartbeatTick();
  socket->HeartbeatTick();
  EXPECT_EQ(socket->Send(AsBytes(Wire("last", sim::kKeepAlive))), 1);
  EXPECT_EQ(device.WaitFor(sim::kKeepAlive, 1).body, "alive");
  EXPECT_EQ(device.WaitFor(sim::kKeepAlive, 2).body, "last");

  peer->SendBytes(Wire("before the callbacks"));
  peer->Close();
  ASSERT_TRUE(peer->WaitClosed());
  Settle();
  socket->SetLink(LinkKind::kMedia, 3);
  Observe(*socket);
  EXPECT_EQ(events.WaitForCount(3), (Texts{"hello from 127.0.0.1", "before the callbacks", "lost 1/3"}));
  EXPECT_FALSE(server->BindConnection(socket, connId));
  EXPECT_EQ(socket->Send(AsBytes("x")), -1);
}

TEST_F(TcpSvrSocket, ASocketThatMovesOnOrGoesClosesItsConnectionAfterItsReply) {
  const auto [first, firstId] = Greet();
  const auto [second, secondId] = Greet();
  Observe(*socket);
  ASSERT_TRUE(server->BindConnection(socket, firstId));
  ASSERT_TRUE(server->BindConnection(socket, secondId));
  EXPECT_TRUE(first->WaitClosed());
  second->SendBytes(Wire("moved"));
  EXPECT_EQ(events.WaitForCount(3).back(), "moved");

  device.Ignore(sim::kRegisterReply);
  socket->Send(AsBytes(Wire("refused", sim::kRegisterReply)));
  socket.reset();
  EXPECT_TRUE(second->WaitClosed());
  EXPECT_EQ(device.WaitFor(sim::kRegisterReply).connection, second);
  Settle();
  EXPECT_EQ(events.Count(), 3u);
}

TEST_F(TcpSvrSocket, TheHeartbeatClosesRefusedAndEverySilentConnection) {
  const auto mute = device.Dial(server->LocalPort());
  const auto [silent, silentId] = Greet();
  const auto [refused, refusedId] = Greet();
  refused->SendBytes(Wire("close"));
  events.WaitForCount(3);
  Settle();
  EXPECT_FALSE(refused->IsClosed());
  server->HeartbeatTick();
  EXPECT_TRUE(refused->WaitClosed());
  EXPECT_FALSE(silent->IsClosed());
  EXPECT_FALSE(mute->IsClosed());

  // A session's own limit is its connection's alone.
  Observe(*socket);
  ASSERT_TRUE(server->BindConnection(socket, silentId));
  socket->SetKeepAlivePacket(AsBytes("x"), 1h, 0ms);
  server->HeartbeatTick();
  EXPECT_EQ(events.WaitForCount(4)[3], "lost 0/0");
  server->HeartbeatTick();
  EXPECT_FALSE(mute->IsClosed());
}

// A peer that only sends frames without the head flag, or zeros, never shows that it lives, however fast it
// sends and however busy the delivery is.
TEST_F(TcpSvrSocket, NoiseIsNoSignOfLifeNotEvenInAFlood) {
  const auto [speaker, speakerId] = Greet();
  // The shortest frames cost the delivery the most, so that they are still waiting at many a tick.
  std::string headless = sim::Packet{.messageId = sim::kAlarm}.Bytes();
  headless[0] = '\x7f';
  std::string flood;
  for (int i = 0; i < 10'000; ++i) flood += headless;
  const auto floods = {device.Dial(server->LocalPort()), device.Dial(server->LocalPort())};
  for (const auto& peer : floods) {
    peer->Stream([&](std::string& out) {
      out = flood;
      return true;
    });
  }
  const auto zeros = device.Dial(server->LocalPort());
  zeros->Stream(
      [](std::string& out) {
        out.assign(1000, '\0');
        return true;
      },
      10ms);
  const auto trickle = device.Dial(server->LocalPort());
  trickle->Stream(
      [&](std::string& out) {
        out = headless;
        return true;
      },
      20ms);
  // They are the next four connections. A limit is set only once a connection is filed, so again and again.
  ASSERT_TRUE(sim::Eventually([&] {
    for (uint32_t connId = speakerId + 1; connId <= speakerId + 4; ++connId)
      server->SetTimeout(connId, 200ms);
    server->HeartbeatTick();
    return std::ranges::all_of(floods, [](const auto& peer) { return peer->IsClosed(); }) &&
           zeros->IsClosed() && trickle->IsClosed();
  }));
  EXPECT_FALSE(speaker->IsClosed());
}

TEST_F(TcpSvrSocket, AStrangerThatAnnouncesALongPacketIsClosedAtOnceAndASessionIsNot) {
  const auto [stranger, strangerId] = Greet();
  const auto [session, sessionId] = Greet();
  Observe(*socket);
  ASSERT_TRUE(server->BindConnection(socket, sessionId));
  server->Settle(sessionId);
  const std::string longest(CTcpSvrSocket::kStrangerPacketLimit - PacketHeader::kSize - 1, 'a');
  stranger->SendBytes(Wire(longest));
  EXPECT_TRUE(events.WaitForCount(3)[2] == longest + " from 127.0.0.1");

  const std::string large(CTcpSvrSocket::kStrangerPacketLimit * 10, 'b');
  session->SendBytes(Wire(large));
  stranger->SendBytes(Wire(large).substr(0, 100));
  EXPECT_TRUE(stranger->WaitClosed());
  EXPECT_TRUE(events.WaitForCount(4)[3] == large);
  EXPECT_FALSE(session->IsClosed());

  // Taken back, it is a stranger again.
  server->UnbindConnection(sessionId);
  session->SendBytes(Wire(large));
  EXPECT_TRUE(session->WaitClosed());
  EXPECT_EQ(events.Count(), 4U);
}

// The rules change with the packet that settles a connection, also for what came right behind it.
TEST_F(TcpSvrSocket, APacketThatSettlesAStrangerLetsALongOneBehindItThrough) {
  const auto peer = device.Dial(server->LocalPort());
  const std::string large(CTcpSvrSocket::kStrangerPacketLimit * 2, 'c');
  peer->SendBytes(Wire("settle") + Wire(large));
  EXPECT_TRUE(events.WaitForCount(2)[1] == large + " from 127.0.0.1");
  EXPECT_FALSE(peer->IsClosed());
}

// A newcomer for whom there is no place waits in the listen queue while every stranger is inside its grace,
// and what it sent there is delivered once a place frees: here when a stranger becomes a session.
TEST_F(TcpSvrSocket, LeavesNewcomersWaitingWhileEveryPlaceForStrangersIsTaken) {
  Start({.strangerGrace = 1h});
  std::vector<sim::ConnectionPtr> strangers;
  for (size_t i = 0; i < CTcpSvrSocket::StrangerPlaces(); ++i) {
    strangers.push_back(device.Dial(server->LocalPort()));
  }
  // Speaking does not make a stranger a session.
  strangers.front()->SendBytes(Wire("at last"));
  const uint32_t speakerId = connIds.WaitForCount(1)[0];
  const auto newcomer = device.Dial(server->LocalPort());
  newcomer->SendBytes(Wire("waited"));
  EXPECT_FALSE(sim::Eventually([&] { return events.Count() > 1; }, 300ms));

  // A session does not take a stranger's place.
  Observe(*socket);
  ASSERT_TRUE(server->BindConnection(socket, speakerId));
  server->Settle(speakerId);
  EXPECT_EQ(events.WaitForCount(2)[1], "waited from 127.0.0.1");
  EXPECT_TRUE(std::ranges::none_of(strangers, [](const auto& peer) { return peer->IsClosed(); }));
  EXPECT_FALSE(newcomer->IsClosed());
}

// Once its grace is over, the stranger that has held a place longest gives it up to a newcomer, unless a
// socket is bound to it: then the next one does.
TEST_F(TcpSvrSocket, TheOldestStrangerGivesItsPlaceUpToANewcomer) {
  Start({.strangerGrace = 0ms});
  const auto [oldest, oldestId] = Greet();
  const auto [next, nextId] = Greet();
  std::vector<sim::ConnectionPtr> others;
  while (others.size() + 2 < CTcpSvrSocket::StrangerPlaces()) others.push_back(Greet().first);
  Observe(*socket);
  ASSERT_TRUE(server->BindConnection(socket, oldestId));

  const auto newcomer = device.Dial(server->LocalPort());
  newcomer->SendBytes(Wire("newcomer"));
  EXPECT_EQ(events.WaitFor([](const std::string& event) { return event.starts_with("newcomer"); }),
            "newcomer from 127.0.0.1");
  EXPECT_TRUE(next->WaitClosed());
  EXPECT_FALSE(oldest->IsClosed());
  EXPECT_TRUE(std::ranges::none_of(others, [](const auto& peer) { return peer->IsClosed(); }));
  EXPECT_FALSE(newcomer->IsClosed());
}

}  // namespace
}  // namespace TQ_QUARVEL
