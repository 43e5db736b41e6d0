/*
 * Runs P2P sockets against a simulated cloud: bad links, back pressure, keep-alive, closing, and
 * the way the NAT service finds its server. StartCloud comes before Dial, as it registers the
 * device and starts the service with the cloud's address. The last two tests start the service
 * themselves with server names of their own. Events arrive on other threads, so the tests wait for
 * them instead of sleeping.
 */
#include <future>

#include "nat/qz_nat.h"
#include "runtime/address.h"
#include "support/cloud.h"
#include "support/noise.h"
#include "transport/nat_service.h"
#include "transport_testing.h"

namespace TQ_QUARVEL {
namespace {

class P2pSocket : public TransportTest {
 protected:
  void TearDown() override {
    // Stopped before the fixture's members go, so the service does not outlast the cloud member it
    // talks to.
    StopNatService();
    TransportTest::TearDown();
  }

  void StartCloud(sim::CloudOptions options = {}) {
    cloud.emplace(options).AddDevice("camera", device.Port());
    StartNatService(cloud->Address(), {});
  }

  int32_t Dial() { return socket->ConnectTo({"camera"}, {}); }

  std::optional<sim::Cloud> cloud;
  const SocketPtr socket = CreateDeviceSocket(ConnectType::kP2p);
};

class P2pSocketByRoute : public P2pSocket, public testing::WithParamInterface<sim::Route> {};

// Each packet is larger than one send takes, and together they are many times the window.
TEST_P(P2pSocketByRoute, MegabyteArrivesIntactEachWayOverABadLink) {
  StartCloud({.route = GetParam(), .faults = {.loss = 0.05, .duplication = 0.05, .reordering = 0.05}});
  // The device echoes each packet whole, so one comparison at the end covers both directions.
  device.On(sim::kAlarm, [](const sim::Request& request) { request.connection->SendBytes(request.bytes); });
  Observe(*socket);
  ASSERT_EQ(Dial(), 1);
  Texts bodies;
  for (uint32_t i = 1; i <= 10; ++i) {
    ASSERT_EQ(socket->Send(AsBytes(Wire(bodies.emplace_back(sim::Noise(105'000, i))))), 1);
  }
  // Compared inside EXPECT_TRUE, so that a failure does not print a megabyte of noise.
  EXPECT_TRUE(events.WaitForCount(bodies.size(), 3 * sim::kPatience) == bodies);
}

INSTANTIATE_TEST_SUITE_P(, P2pSocketByRoute, testing::Values(sim::Route::kDirect, sim::Route::kProxy));

TEST_F(P2pSocket, FullInboxHoldsThePeerBackAndTheLossComesAfterTheLastPacket) {
  StartCloud();
  std::atomic<bool> stalled = true;
  // A packet answered with kNotNow has to be offered again later, since all thirty are expected in
  // the end. The flag is atomic because the callback runs on another thread.
  socket->SetCallBack(
      NoteLoss(), [&](const Packet& packet) { return stalled ? PacketVerdict::kNotNow : NoteBody(packet); });
  ASSERT_EQ(Dial(), 1);
  const sim::ConnectionPtr far = device.WaitForConnection();
  Texts expected;
  // Thirty bodies of 100,000 bytes make 3 MB. The wait below can end only if that is more than
  // kStreamCapacity.
  for (uint32_t i = 1; i <= 30; ++i) far->SendBytes(Wire(expected.emplace_back(sim::Noise(100'000, i))));
  far->Close();
  expected.push_back("lost 0/0");

  // Until more has been acknowledged than the inbox alone could hold.
  EXPECT_TRUE(sim::Eventually([&] { return cloud->BytesAcknowledged() > PacketAssembler::kStreamCapacity; }));
  stalled = false;
  EXPECT_TRUE(events.WaitForCount(expected.size()) == expected);
  EXPECT_EQ(socket->Send(AsBytes(Wire("late"))), -2);
  // The callbacks refer to stalled, which ends with this function, while the socket lives on in
  // the fixture.
  socket->SetCallBack({}, {});
}

TEST_F(P2pSocket, KeepsAliveClosesWithoutAReportAndConnectsAgain) {
  StartCloud();
  Observe(*socket);
  ASSERT_EQ(Dial(), 1);
  // Dialling while connected gives 2 and leaves the connection in place.
  EXPECT_EQ(Dial(), 2);
  socket->SetKeepAlivePacket(AsBytes(Wire("alive", sim::kTalkDataToDevice)), 1h, 1h);
  // The intervals are an hour long, so this passes only if the first keep-alive packet is due at
  // once.
  socket->HeartbeatTick();
  EXPECT_EQ(device.WaitFor(sim::kTalkDataToDevice).body, "alive");

  socket->Close();
  EXPECT_TRUE(device.WaitForConnection()->WaitClosed());
  ASSERT_EQ(Dial(), 1);
  device.WaitForConnection(2)->SendBytes(Wire("second"));
  events.WaitFor([](const std::string& event) { return event == "second"; });
  // Checked once the second connection has delivered, which gives a report of the first close time
  // to show up.
  for (const std::string& event : events.Items()) EXPECT_FALSE(event.starts_with("lost"));
}

TEST_F(P2pSocket, CloseEndsAConnectUnderWay) {
  StartCloud();
  cloud->Ignore(sim::kConnectRequest);
  // Dial blocks until it has a result, so it runs on another thread. Waiting for the request makes
  // sure that Close comes in the middle of the connect.
  auto dialled = std::async([this] { return Dial(); });
  cloud->WaitFor(sim::kConnectRequest);
  socket->Close();
  EXPECT_EQ(dialled.get(), -1) << "an unanswered request would give -2";
}

TEST_F(P2pSocket, DefaultServerNameIsPutToTheQueryServersInTurn) {
  const sim::Cloud answering;
  // The server name equals the default name given beside it, and that sends the service to the
  // query servers; the next test passes a different one.
  StartNatService("localhost", {"localhost", {answering.DeviceAddress(), answering.AddressServer()}});
  EXPECT_EQ(answering.WaitFor(sim::kAddressRequest).bytes,
            sim::Wire::Of(sim::kAddressRequest, 104).PutText(4, "1234567890ab").bytes);
  EXPECT_TRUE(sim::Eventually([] { return qz_nat_get_status() == 1; }));
  EXPECT_FALSE(answering.Received(sim::kServerListRequest).empty());
  EXPECT_TRUE(StopNatService());
  // The first stop ended the service, so the second finds nothing to stop.
  EXPECT_FALSE(StopNatService());
}

TEST_F(P2pSocket, OtherServerNameIsResolvedAndNotPutToTheQueryServers) {
  sim::Cloud custom;
  // Not dotted, so only a look-up makes an address of it; and none that needs a name service.
  const Ipv4Address parts = InetPton4(custom.Address()).value();
  const uint32_t number = parts[0] << 24 | parts[1] << 16 | parts[2] << 8 | parts[3];
  StartNatService(std::to_string(number), {"localhost", {custom.AddressServer()}});
  custom.WaitFor(sim::kServerListRequest);
  // The server list is requested only once the address is known, so an address request would have
  // arrived by now.
  EXPECT_TRUE(custom.Received(sim::kAddressRequest).empty());
}

}  // namespace
}  // namespace TQ_QUARVEL
