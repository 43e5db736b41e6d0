/*
 * Checks that the transport can be stopped and started repeatedly without gathering threads or
 * descriptors, and also from inside its own callbacks.
 */
#include "support/process_counts.h"
#include "transport_testing.h"

namespace TQ_QUARVEL {
namespace {

using Iocp = TransportTest;

TEST_F(Iocp, StartAndStopLeaveNoThreadOrDescriptor) {
  const auto cycle = [&] {
    ASSERT_EQ(IocpStartup(), 1);
    // A second start also gives 1, and the single cleanup below must still end everything.
    ASSERT_EQ(IocpStartup(), 1);
    const SocketPtr socket = CreateDeviceSocket(ConnectType::kTcp);
    Observe(*socket);
    const auto peer = Connect(*socket);
    ASSERT_EQ(IocpCleanup(), 1);

    // The socket outlives the transport, closed.
    ASSERT_TRUE(peer->WaitClosed());
    EXPECT_EQ(socket->Send(AsBytes("x")), -2);
    EXPECT_EQ(socket->ConnectTo({device.Address(), device.Port()}, sim::kPatience), -1);
  };
  // Run once before counting, so that what is made once and kept belongs to the baseline.
  cycle();
  // Windows makes a few things on first use, such as the event of a lock that meets contention.
  constexpr size_t kMadeLazily = 10;
  const size_t threads = sim::ThreadCount() + kMadeLazily;
  const size_t descriptors = sim::DescriptorCount() + kMadeLazily;
  // One thread or descriptor left behind by each cycle would add 100, far beyond the allowance of
  // 10.
  for (int i = 0; i < 100; ++i) ASSERT_NO_FATAL_FAILURE(cycle());
  EXPECT_TRUE(sim::Eventually([&] { return sim::ThreadCount() <= threads; }));
  EXPECT_TRUE(sim::Eventually([&] { return sim::DescriptorCount() <= descriptors; }));
  EXPECT_EQ(events.Count(), 0u);
}

TEST_F(Iocp, CanBeStoppedAndStartedInsideACallback) {
  const auto restart = [this] {
    IocpCleanup();
    events.Add(IocpStartup() == 1 ? "restarted" : "failed");
  };
  const SocketPtr socket = CreateDeviceSocket(ConnectType::kTcp);
  socket->SetCallBack([restart](LinkKind, uint32_t) { restart(); },
                      [restart](const Packet&) {
                        restart();
                        return PacketVerdict::kTaken;
                      });
  // Both packets go out together. The first one's callback stops the transport and so closes the
  // socket, and the second must then not be delivered.
  Connect(*socket)->SendBytes(Wire("on a worker") + Wire("closed by then"));
  events.WaitForCount(1);
  Connect(*socket)->Close();  // on the processing thread
  events.WaitForCount(2);
  Settle();
  // A third entry would mean that the second packet, or the close made by the cleanup itself, had
  // been reported.
  EXPECT_EQ(events.Items(), Texts(2, "restarted"));
}

}  // namespace
}  // namespace TQ_QUARVEL
