// The connection's state machine on a clock of the test's own; no socket is opened.
#include "nat/peer_connect.h"

#include <gtest/gtest.h>

#include "nat/device_registration.h"
#include "support/cloud_wire.h"

namespace TQ_QUARVEL {
namespace {

using sim::Wire;
using Texts = std::vector<std::string>;

const UdpAddress kServer = UdpAddress::From("127.1.0.1", 8765);
const UdpAddress kPeer = UdpAddress::From("127.2.0.1", 5000);
const UdpAddress kPeerLan = UdpAddress::From("127.3.0.2", 5001);
const UdpAddress kProxy = UdpAddress::From("127.4.0.1", 6000);
// Shares the peer's IP and differs only in the port, so a check of the IP alone would let it
// through.
const UdpAddress kStranger = UdpAddress::From("127.2.0.1", 6666);
constexpr uint32_t kSerial = 1000;
constexpr uint32_t kPeerSerial = 77;

// A recorded datagram together with its destination.
struct Sent : Wire {
  UdpAddress to;
};

// Takes the place of the socket: it keeps what the connection sends and reports success each time.
// The local port 4001 must turn up in the connect request.
struct Outbox : DatagramSink {
  bool SendTo(ByteView bytes, UdpAddress to) override {
    // Copies the bytes, since the view need not outlive the call.
    sent.push_back({{std::string(AsText(bytes))}, to});
    return true;
  }
  uint16_t LocalPort() const override { return 4001; }

  std::vector<Sent> Of(sim::CloudWord word) const {
    std::vector<Sent> matching = sent;
    std::erase_if(matching, [word](const Sent& datagram) { return datagram.Word() != word; });
    return matching;
  }

  std::vector<Sent> sent;
};

// The address and port given here come back in the connect request, at 208 and 224.
Wire WanIpAnswer() { return Wire::Of(sim::kWanIpAnswer).PutText(4, "127.9.0.1").Put(20, 4000); }
Wire ConnectAnswer(uint32_t result = 1) {
  return Wire::Of(sim::kConnectAnswer).Put(4, kSerial).Put(8, result);
}
Wire HelloAnswer() { return sim::Greeting(sim::kHelloAnswer, "device", kPeerSerial); }
// One message that fits into a single slice with the given sequence number.
Wire Message(uint32_t seq, std::string_view text) {
  return sim::PeerData(sim::Slice(seq, sim::kWholeMessage, text));
}

// What the server passes on from the peer: its public address with port 5000, its local addresses
// with port 5001, and the proxy. One local address is nonsense on purpose. The word at 204 is the
// one that GetConnectType returns later.
Wire PeerRequest() {
  return Wire::Of(sim::kConnectRequest, 356)
      .Put(4, kPeerSerial)
      .PutText(8, "device")
      .Put(204, 0xABCD)
      .PutText(208, "127.2.0.1")
      .Put(224, 5000, 2)
      .Put(226, 5001, 2)
      .PutText(228, "127.3.0.1,nonsense,127.3.0.2")
      .Put(328, kSerial)
      .PutText(332, "127.4.0.1")
      .Put(348, 6000);
}

// One connection with its clock, outbox and receiver, all driven by hand. Nothing happens unless a
// test delivers a datagram or lets time pass, so each run is the same to the millisecond.
class Line {
 public:
  explicit Line(bool skipP2P = false, UdpAddress server = kServer)
      : connection({.id = 100,
                    .serialNumber = kSerial,
                    .server = server,
                    .ownUuid = "client",
                    .localIps = "127.8.0.1",
                    .peer = {.uuid = "device"},
                    .skipP2P = skipP2P,
                    .callbacks = Callbacks()},
                   outbox) {
    // The first event sends the first request, before any answer is delivered.
    connection.OnEvent(now);
  }

  void Receive(UdpAddress from, const Wire& datagram) {
    connection.OnDatagram({from, AsBytes(datagram.bytes)}, now);
    // Lets the connection act on the datagram without time passing, so what it sends in response
    // is already in the outbox.
    connection.OnEvent(now);
  }

  // Needs a multiple of 50: the count is unsigned and would wrap past zero otherwise. In small
  // steps, so that no timer is skipped over.
  void Pass(uint32_t milliseconds) {
    for (; milliseconds > 0; milliseconds -= 50) connection.OnEvent(now += 50);
  }

  // The server's three answers in the order the connection waits for them: own address, consent,
  // and the peer's addresses.
  void Introduce() {
    for (const Wire& answer : {WanIpAnswer(), ConnectAnswer(), PeerRequest()}) Receive(kServer, answer);
  }

  // Leaves the line connected directly to kPeer, with reports and outbox empty, so that tests
  // count only what follows.
  void Connect() {
    Introduce();
    Receive(kPeer, HelloAnswer());
    EXPECT_EQ(std::exchange(reports, {}), Texts{"up 100"});
    outbox->sent.clear();
  }

  int32_t Send(const std::string& message) {
    // The id is asked for each time, because it changes when an idle connection wakes.
    return connection.SafeSend(connection.Id(), AsBytes(message), true, true, now);
  }

  // Declared before connection, as are the other members that its callbacks use: they must exist
  // when it is built and outlast it.
  std::shared_ptr<Outbox> outbox = std::make_shared<Outbox>();
  Texts reports;
  // How many bytes the receiver still accepts. Each message taken lowers it.
  size_t room = SIZE_MAX;
  NatTime now = 0xFFFFFF00;  // wraps in every test
  CPeerConnect connection;

 private:
  NatCallbacks Callbacks() {
    const auto note = [this](const char* what) {
      return [this, what](int32_t id) { reports.push_back(what + std::to_string(id)); };
    };
    // Takes as much as there is room for and returns that number. The connection has to keep the
    // rest and offer it again.
    const auto take = [this](int32_t, ByteView message) {
      const size_t taken = std::min(room, message.size());
      if (taken > 0) reports.emplace_back(AsText(message.first(taken)));
      room -= taken;
      return taken;
    };
    return {note("up "), note("down "), take, note("room ")};
  }
};

TEST(PeerConnect, PunchesAHoleToEveryAddressOfThePeer) {
  Line line;
  line.Introduce();
  const auto& sent = line.outbox->sent;
  // Two requests to the server and three hellos: the two valid local addresses, then the public
  // one. The nonsense entry gets none.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].bytes, "\x12\x20\xE8\x03");
  EXPECT_EQ(sent[1].bytes, Wire::Of(sim::kConnectRequest, 360)
                               .Put(4, kSerial)
                               .PutText(8, "client")
                               .PutText(108, "device")
                               .PutText(208, "127.9.0.1")
                               .Put(224, 4000, 2)
                               .Put(226, 4001, 2)
                               .PutText(228, "127.8.0.1")
                               .Put(352, line.now / 1000)
                               .bytes);
  EXPECT_EQ(sent[2].to, UdpAddress::From("127.3.0.1", 5001));
  EXPECT_EQ(sent[3].to, kPeerLan);
  EXPECT_EQ(sent[4].to, kPeer);
  EXPECT_EQ(sent[4].bytes, sim::Greeting(sim::kHello, "client", kSerial).bytes);

  // The first address to answer wins, so data goes to the local one although the public one was
  // greeted too.
  line.Receive(kPeerLan, HelloAnswer());
  line.Send("hi");
  EXPECT_EQ(sent.back().to, kPeerLan);
  EXPECT_EQ(sent.back().bytes, Message(0, "hi").bytes);
}

TEST(PeerConnect, OnlyAHelloThatNamesThePeerOpensAnUnannouncedAddress) {
  Line line;
  line.Introduce();
  line.outbox->sent.clear();
  // Wrong name, wrong serial, an answer instead of a hello, and no greeting at all: none may be
  // answered.
  for (const Wire& datagram :
       {sim::Greeting(sim::kHello, "other", kPeerSerial),
        sim::Greeting(sim::kHello, "device", kPeerSerial + 1),
        sim::Greeting(sim::kHelloAnswer, "other", kPeerSerial), Wire::Of(sim::kHeartbeat, 8)}) {
    line.Receive(kStranger, datagram);
  }
  EXPECT_TRUE(line.outbox->sent.empty());

  // Name and serial both match, so the hello is answered with the same final value, 9, and the
  // address is greeted in turn. After that a mere heartbeat from it is enough to bring the
  // connection up.
  line.Receive(kStranger, sim::Greeting(sim::kHello, "device", kPeerSerial, 9));
  EXPECT_EQ(line.outbox->sent.at(0).bytes, sim::Greeting(sim::kHelloAnswer, "client", kSerial, 9).bytes);
  line.Pass(200);
  EXPECT_EQ(line.outbox->sent.back().to, kStranger);
  line.Receive(kStranger, Wire::Of(sim::kHeartbeat, 8));
  EXPECT_EQ(line.reports, Texts{"up 100"});
}

TEST(PeerConnect, FallsBackToTheProxyAfter26Hellos) {
  Line line;
  line.Introduce();
  line.Pass(5250);
  // 26 to the peer's public address, and one to each of the two local addresses.
  EXPECT_EQ(line.outbox->Of(sim::kHello).size(), 26u + 2);
  EXPECT_EQ(line.outbox->sent.back().to, kProxy);
  EXPECT_EQ(line.outbox->sent.back().bytes, Wire::Of(sim::kProxyRequest)
                                                .PutText(4, "client")
                                                .Put(104, kSerial)
                                                .PutText(108, "device")
                                                .Put(208, 77)
                                                .bytes);

  line.Receive(kProxy, Wire::Of(sim::kProxyAnswer));
  // Once the proxy is in use, an answer straight from the peer comes too late. Only the one that
  // arrives through the proxy connects.
  line.Receive(kPeer, HelloAnswer());
  EXPECT_EQ(line.reports, Texts{});
  line.Receive(kProxy, HelloAnswer());
  uint32_t linkWord = 0;
  EXPECT_EQ(line.connection.GetConnectType(linkWord), kNatByProxy);
  EXPECT_EQ(linkWord, 0xABCDu);
}

TEST(PeerConnect, EachStepThatFailsHasItsCodeAndItsPatience) {
  using Answers = std::vector<std::pair<UdpAddress, Wire>>;
  const Answers addressed = {{kServer, WanIpAnswer()}};
  // Takes the list by value, so each longer list leaves the one it starts from unchanged.
  const auto then = [](Answers answers, UdpAddress from, const Wire& answer) {
    answers.emplace_back(from, answer);
    return answers;
  };
  const Answers told = then(addressed, kServer, ConnectAnswer());
  const Answers introduced = then(told, kServer, PeerRequest());
  // The answers delivered, the time until the connection gives up, its error code, and how often
  // it sent the given request. An example: the wait for the own address ends after 5000 ms and 10
  // requests, so one every 500 ms.
  const struct {
    Answers answers;
    uint32_t after;
    int32_t error;
    sim::CloudWord request;
    size_t requests;
  } cases[] = {
      {{{kStranger, WanIpAnswer()}}, 5000, 0, sim::kWanIpRequest, 10},
      {{{kServer, Wire{WanIpAnswer().bytes.substr(0, 23)}}}, 5000, 0, sim::kWanIpRequest, 10},
      {then(addressed, kServer, ConnectAnswer(0)), 0, -1, sim::kConnectRequest, 1},
      {then(addressed, kServer, ConnectAnswer().Put(4, kSerial + 1)), 3500, -2, sim::kConnectRequest, 7},
      {then(told, kStranger, PeerRequest()), 5000, -3, sim::kConnectRequest, 5},
      {then(told, kServer, PeerRequest().PutText(8, "others")), 5000, -3, sim::kConnectRequest, 5},
      {then(told, kServer, PeerRequest().Put(348, 0)), 0, -4, sim::kProxyRequest, 0},
      {then(introduced, kProxy, Wire::Of(sim::kProxyFull)), 0, -5, sim::kProxyRequest, 1},
      {then(introduced, kStranger, Wire::Of(sim::kProxyAnswer)), 4000, -6, sim::kProxyRequest, 4},
      {then(introduced, kProxy, Wire::Of(sim::kProxyAnswer)), 4000, -7, sim::kHello, 4},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    // Goes straight to the proxy, so the time spent on hellos to the peer does not blur the
    // figures.
    Line line(/*skipP2P=*/true);
    for (const auto& [from, answer] : test.answers) line.Receive(from, answer);
    uint32_t waited = 0;
    // The upper limit turns a connection that never finishes into a failed check instead of an
    // endless loop.
    for (; !line.connection.IsFinished() && waited < 20'000; waited += 50) line.Pass(50);
    EXPECT_EQ(waited, test.after);
    EXPECT_EQ(line.connection.WaitConnected({}, {}).Error(), test.error);
    EXPECT_EQ(line.outbox->Of(test.request).size(), test.requests);
    // A connection that never came up reports nothing, not even "down"; the error is found through
    // WaitConnected.
    EXPECT_EQ(line.reports, Texts{});
  }
}

TEST(PeerConnect, ServerOnTheLegacyPortIsAskedOnce) {
  Line line(false, {kServer.ip, 8000});
  line.Pass(5000);
  EXPECT_TRUE(line.connection.IsFinished());
  // The same 5000 ms on the other port bring ten requests.
  EXPECT_EQ(line.outbox->sent.size(), 1u);
}

TEST(PeerConnect, StrangersAndShortDatagramsChangeNothing) {
  Line line;
  line.Connect();
  for (const Wire& datagram : {Wire::Of(sim::kPeerClose), Wire::Of(sim::kGoIdle), Message(0, "forged")}) {
    line.Receive(kStranger, datagram);
  }
  for (const Wire& whole :
       {Wire::Of(sim::kPeerClose), sim::PeerData(""), sim::Greeting(sim::kHello, "device", kPeerSerial)}) {
    for (size_t size = 0; size < whole.bytes.size(); ++size)
      line.Receive(kPeer, {whole.bytes.substr(0, size)});
  }
  EXPECT_TRUE(line.outbox->sent.empty());
  // Sequence number 0 is still free, so the forged message with the same number has left no trace.
  line.Receive(kPeer, Message(0, "real"));
  line.Receive(kPeer, sim::PeerData("bare"));
  EXPECT_EQ(line.reports, (Texts{"real", "bare"}));
}

TEST(PeerConnect, ThirtySecondsOfSilenceGiveOneDisconnect) {
  Line line;
  line.Connect();
  line.Pass(10'000);
  EXPECT_EQ(line.outbox->sent.size(), 2u);
  EXPECT_EQ(line.outbox->sent.back().bytes, Wire::Of(sim::kHeartbeat).Put(4, 1, 2).Put(6, 2, 2).bytes);
  // Restarts the count of silence. After 29950 ms the line is still up, the stranger's heartbeat
  // does not help, and the last 50 ms complete the 30 seconds.
  line.Receive(kPeer, Wire::Of(sim::kHeartbeat, 8));
  line.Pass(29'950);
  line.Receive(kStranger, Wire::Of(sim::kHeartbeat, 8));
  EXPECT_EQ(line.reports, Texts{});
  line.Pass(50);
  EXPECT_TRUE(line.connection.IsFinished());
  // A further minute must not bring a second report.
  line.Pass(60'000);
  EXPECT_EQ(line.reports, Texts{"down 100"});
}

TEST(PeerConnect, AcknowledgedDataWaitsForRoomAndComesBeforeTheClose) {
  Line line;
  line.Connect();
  // Only "fi" is taken. The rest of the first message and the whole second one wait, and the close
  // that follows must wait behind them.
  line.room = 2;
  line.Receive(kPeer, Message(0, "first"));
  line.Receive(kPeer, Message(1, "second"));
  line.Receive(kPeer, Wire::Of(sim::kPeerClose));
  line.Receive(kPeer, Wire::Of(sim::kPeerClose));
  line.Pass(1000);
  // The peer has closed twice, but one close is sent in return.
  EXPECT_EQ(line.outbox->Of(sim::kPeerClose).size(), 1u);
  line.room = SIZE_MAX;
  line.Pass(50);
  EXPECT_EQ(line.reports, (Texts{"fi", "rst", "second", "down 100"}));
}

TEST(PeerConnect, StreamThatCannotGoOnWithoutAHoleIsLost) {
  Line headless;
  headless.Connect();
  // The final slice of a message whose beginning never came, although its number is the one
  // expected. No later slice could complete it.
  headless.Receive(kPeer, sim::PeerData(sim::Slice(0, sim::kSliceData | sim::kSliceLast, "tail")));
  EXPECT_EQ(headless.reports, Texts{"down 100"});

  Line flooded;
  flooded.Connect();
  // The receiver takes nothing, so the messages pile up undelivered. The result is one "down" and
  // no message.
  flooded.room = 0;
  for (int i = 0; i < 1000; ++i) flooded.Receive(kPeer, sim::PeerData("bare"));
  flooded.Pass(30'000);
  EXPECT_EQ(flooded.reports, Texts{"down 100"});
}

TEST(PeerConnect, RefusedSendIsToldOfRoom) {
  Line line;
  line.Connect();
  // One byte over the largest message is an error, -1. The largest is accepted, and a second right
  // after it gets 0: valid, but without room for now.
  EXPECT_EQ(line.Send(std::string(40993, 'x')), -1);
  EXPECT_EQ(line.Send(std::string(40992, 'x')), 40992);
  EXPECT_EQ(line.Send(std::string(40992, 'x')), 0);
  // The first acknowledgement frees too little to be worth telling. After the second the room is
  // reported, and the send that was refused succeeds.
  line.Receive(kPeer, sim::PeerData(sim::Slice(0, sim::kSliceAck)));
  EXPECT_EQ(line.reports, Texts{});
  line.Receive(kPeer, sim::PeerData(sim::Slice(1, sim::kSliceAck)));
  EXPECT_EQ(line.reports, Texts{"room 100"});
  EXPECT_EQ(line.Send(std::string(40992, 'x')), 40992);
}

TEST(PeerConnect, IdleConnectionWakesUnderANewIdWithFreshStreams) {
  Line line;
  line.Connect();
  line.Send("never acknowledged");
  line.Receive(kPeer, Message(0, "old"));
  line.Receive(kPeer, Wire::Of(sim::kGoIdle));
  // Arrives after the line went idle: it is not delivered but answered with a second go-idle.
  line.Receive(kPeer, Message(1, "late"));
  EXPECT_EQ(line.outbox->Of(sim::kGoIdle).size(), 2u);

  line.outbox->sent.clear();
  line.Receive(kPeer, Wire::Of(sim::kWakeUp));
  line.Pass(1000);
  ASSERT_EQ(line.outbox->sent.size(), 1u) << "no old slice is resent";
  EXPECT_EQ(line.outbox->sent[0].Word(), sim::kWakeUpAnswer);
  line.Send("again");
  // Numbering starts at 0 again in both directions, so the unacknowledged message and the old
  // counters are gone.
  EXPECT_EQ(line.outbox->sent.back().bytes, Message(0, "again").bytes);
  line.Receive(kPeer, Message(0, "new"));
  // Going idle is reported as "down" for the old id. The new one is 100 + 65536, so a caller with
  // the old id cannot be mistaken for one of the new connection.
  EXPECT_EQ(line.reports, (Texts{"old", "down 100", "up 65636", "new"}));
}

TEST(DeviceRegistration, IsRenewedEveryThirtySecondsAndLapsesAfterSevenMisses) {
  const auto outbox = std::make_shared<Outbox>();
  DeviceRegistration registration(outbox, kServer, "cam", NatType::kPortRestricted, {});
  registration.OnEvent(5000);
  EXPECT_EQ(outbox->sent.at(0).bytes,
            Wire::Of(sim::kRegisterRequest).PutText(4, "cam").Put(8, 5).Put(12, 3).bytes);

  const Wire answer = Wire::Of(sim::kRegisterAnswer);
  // The same answer from another address must not count as a registration.
  registration.OnDatagram({kStranger, AsBytes(answer.bytes)}, 6000);
  EXPECT_FALSE(registration.IsRegistered());
  registration.OnDatagram({kServer, AsBytes(answer.bytes)}, 6000);
  NatTime now = 6000;
  while (registration.IsRegistered() && now < 1'000'000) registration.OnEvent(now += 1000);
  // Lapses eight periods of 30 s after the only answer, at 246000. Nine requests have gone out by
  // then, the first one included.
  EXPECT_EQ(now, 6000u + 8 * 30'000);
  EXPECT_EQ(outbox->sent.size(), 9u);
}

}  // namespace
}  // namespace TQ_QUARVEL
