/*
 * Checks what BlockingTcpSocket reports for a closed port, a large send, silence, an answer and a
 * close by the peer.
 */
#include "transport/blocking_socket.h"

#include "support/network.h"
#include "transport_testing.h"

namespace TQ_QUARVEL {
namespace {

TEST(BlockingTcpSocket, TellsAnAnswerFromSilenceAndFromAClose) {
  const sim::ClosedPort closed;
  EXPECT_FALSE(BlockingTcpSocket::Open()->Connect({"127.0.0.1", closed.Port()}, sim::kPatience));

  sim::Recorder device;
  device.Ignore(sim::kAlarm);
  const auto socket = BlockingTcpSocket::Open();
  ASSERT_TRUE(socket->Connect({device.Address(), device.Port()}, sim::kPatience));
  EXPECT_TRUE(socket->Send(AsBytes(Wire(std::string(500'000, 'q'))), sim::kPatience));
  const sim::ConnectionPtr peer = device.WaitFor(sim::kAlarm).connection;

  uint8_t room[16];
  // A short limit, since running out of time is the expected result here.
  EXPECT_EQ(socket->Receive(room, 10ms).status, Received::Status::kTimedOut);
  peer->SendBytes("answer");
  peer->Close();
  const Received answer = socket->Receive(room, sim::kPatience);
  EXPECT_EQ(answer.status, Received::Status::kOk);
  EXPECT_EQ(AsText({room, answer.size}), "answer");
  // What was sent before the close is received first; only the next call meets the end of the
  // stream.
  EXPECT_EQ(socket->Receive(room, sim::kPatience).status, Received::Status::kFailed);
}

}  // namespace
}  // namespace TQ_QUARVEL
