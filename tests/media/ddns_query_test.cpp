/*
 * Feeds scripted reads to ReceiveDdnsDevices and compares the devices it finds with the expected
 * list. The scripted socket hands out its pieces in order and then reports the end status it was
 * given. The outcome, list or error code, is turned into one string, so that a single comparison
 * covers both. The tests cut or extend one shared answer.
 */
#include "media/discovery/ddns_query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "quarvel/errors.h"
#include "support/ddns_answer.h"
#include "transport/blocking_socket.h"

namespace TQ_QUARVEL {
namespace {

// Gives one piece to each read, and then stays silent or hangs up.
class ScriptedSocket final : public BlockingTcpSocket {
 public:
  explicit ScriptedSocket(std::deque<std::string> pieces, Received::Status end = Received::Status::kTimedOut)
      : pieces_(std::move(pieces)), end_(end) {}

  bool Connect(const Endpoint&, Milliseconds) override { return true; }
  bool Send(ByteView, Milliseconds) override { return true; }
  Received Receive(MutableByteView room, Milliseconds timeout) override {
    // Each read must be given the full 15 seconds.
    EXPECT_EQ(timeout, Milliseconds(15000));
    if (pieces_.empty()) return {end_};
    // One read uses up one piece: whatever does not fit into room is dropped with it.
    const size_t size = std::min(room.size(), pieces_.front().size());
    std::copy_n(pieces_.front().begin(), size, room.begin());
    pieces_.pop_front();
    return {Received::Status::kOk, size};
  }

 private:
  std::deque<std::string> pieces_;
  const Received::Status end_;
};

// "id:password;" for each device, or the error code.
std::string Listed(ScriptedSocket socket) {
  const auto devices = ReceiveDdnsDevices(socket);
  if (!devices) return std::to_string(devices.Error());
  std::string list;
  for (const DDNSDeviceInfo& device : *devices)
    list += std::string(device.deviceId) + ":" + device.password + ";";
  return list;
}

// Four records: no password, a stray closing tag with a password left open, a device never closed,
// and a whole one. Expected is "a:;b:;c:of c;": the unclosed device is left out, and b does not
// pick up the password of c.
const std::string kAnswer = sim::DdnsAnswer(
    "<Device><DeviceID>a</DeviceID></Device>\r\n"
    "<Device></DeviceID><DeviceID>b</DeviceID><Password>open</Device>\r\n"
    "<Device><DeviceID>left open</DeviceID>\r\n"
    "<Device><DeviceID>c</DeviceID><Password>of c</Password></Device>\r\n");

TEST(DdnsAnswerTest, SplitAtAnyByteItGivesTheSameListAndNoDeviceGetsAnothersPassword) {
  // From 1 to size - 1, so neither piece is empty.
  for (size_t split = 1; split < kAnswer.size(); ++split) {
    EXPECT_EQ(Listed(ScriptedSocket({kAnswer.substr(0, split), kAnswer.substr(split)})), "a:;b:;c:of c;")
        << split;
  }
}

TEST(DdnsAnswerTest, AnAnswerThatStopsOrNeverEndsIsBounded) {
  // Ends just before the password of c, so only a and b are complete. Silence then gives the
  // timeout error, a lost connection the two complete devices.
  const std::string part = kAnswer.substr(0, kAnswer.find("of c"));
  EXPECT_EQ(Listed(ScriptedSocket({part})), std::to_string(VELTRA_ERROR_DDNS_TIMEOUT));
  EXPECT_EQ(Listed(ScriptedSocket({part}, Received::Status::kFailed)), "a:;b:;");
  EXPECT_EQ(Listed(ScriptedSocket({kAnswer.substr(0, 20)}, Received::Status::kFailed)), "");

  // Replaces the first 16 bytes. After both pieces the socket would time out, which gives an
  // error; the list shows that reading stopped before that.
  const std::string endless = sim::BigEndianWords({0, 0, 0xFFFFFFFF, 1}) + part.substr(16);
  EXPECT_EQ(Listed(ScriptedSocket({endless, std::string(200'000, 'x')})), "a:;b:;");
}

}  // namespace
}  // namespace TQ_QUARVEL
