// Every other test trusts the simulator, so its own promises are checked here, with a second one as client.
#include "support/recorder.h"

#include <gtest/gtest.h>

#include <atomic>

#include "support/network.h"
#include "support/noise.h"
#include "support/process_counts.h"

namespace sim {
namespace {

using namespace std::string_literals;

class RecorderTest : public testing::Test {
 protected:
  // Sends a request and returns the next answer.
  Request Ask(const Packet& request) {
    // Counted before sending, since the answer may arrive before the wait begins: with 3 answers
    // so far, it waits for a fourth. Only one request may be open at a time, or the newest answer
    // may belong to another.
    const size_t before = answers.Count();
    connection->Send(request);
    return answers.WaitForCount(before + 1).back();
  }

  // Members are destroyed from the last to the first, so the client and the recorder go before
  // answers and pulls, which their callbacks still use.
  Collector<Request> answers;
  std::atomic<int> pulls = 0;
  Recorder recorder;
  Network client{"127.0.0.1", 1, [this](const Request& answer) { answers.Add(answer); }};
  ConnectionPtr connection = client.Dial(recorder.Address(), recorder.Port());
};

TEST(PacketTest, TravelsInThePlainAndTheRelayedForm) {
  Packet packet{1570, 0x01020304, 5, 7, 8, 9, false, "ab"};
  // Numbers go lowest byte first: 1570 is 0x0622 and travels as 22 06, the body's length 2 as 02
  // 00 00 00. The s suffix keeps the zero bytes, at which a plain literal would end.
  const std::string plain = "\xFF\0\x07\0\x04\x03\x02\x01\x05\0\0\0\x08\x09\x22\x06\x02\0\0\0"s + "ab";
  EXPECT_EQ(packet.Bytes(), plain);
  packet.relayed = true;
  const std::string relayed = "QVRX\xCA\0\1\0\1\1\0\0\0\0\0\0"s + plain;
  EXPECT_EQ(packet.Bytes(), relayed);

  for (const std::string& bytes : {plain, relayed}) {
    // A packet cut short at any length, even by one byte, must give 0, so that a reader knows to
    // wait for more.
    for (size_t size = 0; size < bytes.size(); ++size)
      EXPECT_EQ(CutPacket(bytes.substr(0, size), packet), 0u);
    EXPECT_EQ(CutPacket(bytes + "more", packet), bytes.size());
    EXPECT_EQ(packet.Bytes(), bytes);
  }
}

TEST_F(RecorderTest, ChecksThePasswordDigest) {
  const auto login = [&](const std::string& digest) {
    return Ask({.messageId = kLogin, .body = R"({"UserName":"admin","PassWord":")" + digest + "\"}"}).Json();
  };
  EXPECT_EQ(login("secret")["Ret"], kRetWrongPassword);
  // Checked between the two logins, as the refused one must leave the connection unclaimed.
  EXPECT_EQ(recorder.Claimed(Link::kCommand), nullptr);
  EXPECT_EQ(login("awAU3E4X")["SessionID"], "0x0000002A");
  EXPECT_EQ(recorder.Claimed(Link::kCommand), recorder.WaitForConnection());
}

TEST_F(RecorderTest, StoresOneChannelOfAList) {
  recorder.Config().SetText("List", "[1, 2]");
  Ask({.messageId = kConfigSet, .body = R"({"Name":"List.[1]","List.[1]":7})"});
  const Request all = Ask({.messageId = kConfigGet, .sequence = 9, .body = R"({"Name":"List"})"});
  EXPECT_EQ(all.sequence, 9u);
  EXPECT_EQ(all.Record(), ParseJson("[1, 7]"));
  // Indexes count from 0, so [1] was the second element and [2] lies outside the list.
  EXPECT_EQ(Ask({.messageId = kConfigGet, .body = R"({"Name":"List.[2]"})"}).Json()["Ret"], kRetFailed);
}

TEST_F(RecorderTest, StreamsEverythingBeforeItCloses) {
  const std::string data = Noise(1'000'000);
  const ConnectionPtr device = recorder.WaitForConnection();
  device->StreamPackets({.messageId = kDownloadData}, data, 8192, Packet{.currentPacket = 1}.Bytes());
  // Closing straight after the stream was handed over must still let all of it out, down to the
  // last packet, known by its currentPacket of 1.
  device->Close();
  ASSERT_TRUE(connection->WaitClosed());
  std::string received;
  for (const Request& packet : answers.Items()) received += packet.body;
  EXPECT_TRUE(received == data);
  EXPECT_EQ(answers.Items().back().currentPacket, 1);
}

TEST_F(RecorderTest, AStalledPeerHoldsAStreamBack) {
  // At 1 MiB each, the pieces are meant to exceed what the socket buffers take, so a stalled
  // reader keeps the last one from being pulled.
  constexpr int kPieces = 128;
  connection->Stall();
  connection->ReceiveBytes([](std::string_view) {});
  const ConnectionPtr device = recorder.WaitForConnection();
  device->Stream([this](std::string& out) {
    out.resize(1 << 20);
    return ++pulls < kPieces;
  });
  device->Close();
  EXPECT_FALSE(Eventually([&] { return pulls == kPieces; }, Duration(200)));
  connection->Resume();
  ASSERT_TRUE(connection->WaitClosed());
  EXPECT_EQ(pulls, kPieces);
}

TEST_F(RecorderTest, ARegisteredDeviceBringsItsStreamConnectionFromItsOwnAddress) {
  Recorder device({.address = "127.0.0.2"});
  recorder.Ignore(kRegister);
  device.Register(recorder.Port(), "camera");
  recorder.WaitFor(kRegister).connection->Send(
      {.messageId = kMonitorControl,
       .sessionId = 3,
       .body = R"({"Name":"OPMonitor","OPMonitor":{"Action":"Request","Parameter":{"Channel":2}}})"});
  const Request claim = recorder.WaitForAction(kMonitorClaim, "Claim");
  EXPECT_EQ(claim.totalPackets, 2);
  EXPECT_EQ(claim.connection->PeerAddress(), "127.0.0.2");
  // Session 3 and channel 2 from the request above pick the device's end; resetting it must close
  // the recorder's.
  device.Claimed(Link::kMedia, 3, 2)->Reset();
  EXPECT_TRUE(claim.connection->WaitClosed());
}

TEST_F(RecorderTest, HoldsManyConnectionsWithoutThreadsAndLeavesNothing) {
  constexpr size_t kConnections = 300;
  // One answered request first, so that the fixture's own connection is already part of the counts
  // below.
  Ask({.messageId = kKeepAlive});
  const size_t threads = ThreadCount();
  const size_t descriptors = DescriptorCount();
  {
    Recorder many({.threads = 2});
    for (size_t i = 0; i < kConnections; ++i) {
      client.Dial(many.Address(), many.Port())->Send({.messageId = kKeepAlive});
    }
    answers.WaitForCount(1 + kConnections);
    EXPECT_GT(ThreadCount(), threads);
    EXPECT_LT(ThreadCount(), threads + 10);
    // Both ends are in this process, so a connection costs two descriptors, 600 in all.
    EXPECT_GE(DescriptorCount(), descriptors + 2 * kConnections);
  }
  EXPECT_TRUE(Eventually([&] { return ThreadCount() <= threads && DescriptorCount() <= descriptors; }))
      << ThreadCount() << " threads of " << threads << ", " << DescriptorCount() << " descriptors of "
      << descriptors;
}

}  // namespace
}  // namespace sim
