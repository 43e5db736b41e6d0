// The datagrams and slices of one P2P connection, from its first request to its end.
//
//   connection <1 to answer> <1 to skip hole punching> <1 for a server on the legacy port>
//   from <sender>|<datagram>                 0 is the server, 1 the peer, 2 the proxy, 3 a stranger
//   slice <number> <count> <flags>|<data>    from the peer
//   send <1 to continue a message> <1 to leave it open>|<message>
//   pass <milliseconds>, room <bytes that the owner takes>, restart, close
#include <algorithm>

#include "nat/peer_connect.h"
#include "support/script.h"

using namespace TQ_QUARVEL;
using namespace TQ_QUARVEL::fuzz;

namespace {

constexpr size_t kLongestDatagram = 2048;
constexpr size_t kLongestPause = 40'000;
// This is 0x1000 = 4096 below 2^32, so pauses that add up to 4096 ms carry the clock past the
// 32-bit range and a short script can test timeouts across it.
constexpr NatTime kShortlyBeforeTheWrap = 0xFFFFF000;
constexpr uint32_t kSerialNumber = 1;

// Accepts each datagram and sends none. The bytes still go through Touch, so that what the
// connection hands out is looked at.
class NoWire final : public DatagramSink {
 public:
  bool SendTo(ByteView bytes, UdpAddress) override {
    Touch(bytes.data(), std::ssize(bytes));
    return true;
  }
  uint16_t LocalPort() const override { return 1; }
};

class Trial {
 public:
  explicit Trial(Line setup) : connection_(Settings(setup), std::make_shared<NoWire>()) {
    connection_.OnEvent(now_);
  }

  // A verb that matches none of these changes nothing, but the connection still gets its event
  // below.
  void Act(Line line) {
    const std::string_view verb = line.Verb();
    if (verb == "from") Receive(senders_[line.Below(senders_.size())], line.Payload());
    if (verb == "slice") Receive(senders_[1], SliceOf(line));
    if (verb == "send") Send(line);
    if (verb == "pass") now_ += line.Below(kLongestPause);
    if (verb == "room") room_ = static_cast<uint32_t>(line.Number());
    if (verb == "restart") connection_.SetRestart();
    if (verb == "close") connection_.CleanUp();
    // The clock moves only in the pass line above, and the connection learns of the new time here,
    // as it does after any other action.
    connection_.OnEvent(now_);
  }

 private:
  // The setup line is consumed in order: answering, skipping, legacy port. The port must be
  // changed before senders_[0] is copied into the settings, so that datagrams from sender 0 still
  // match the server's address.
  PeerSettings Settings(Line& setup) {
    PeerSettings settings{
        .id = 1, .serialNumber = kSerialNumber, .ownUuid = "client", .peer = {.uuid = "device"}};
    settings.answering = setup.Number() != 0;
    settings.skipP2P = setup.Number() != 0;
    if (setup.Number()) senders_[0].port = kLegacyNatServerPort;
    settings.server = senders_[0];
    if (settings.answering) settings.peer.wanAddress = senders_[1];
    settings.callbacks = {
        .connected = [this](int32_t) { Require(!std::exchange(up_, true), "it comes up once"); },
        .disconnected = [this](int32_t) { Require(std::exchange(up_, false), "it ends once"); },
        .data = [this](int32_t, ByteView message) { return Take(message); },
        .writable = [](int32_t) {}};
    return settings;
  }

  // Plays an owner with limited room. With 10 bytes left, two messages of 6 bytes are taken as 6
  // and then 4, and nothing more is taken until a room line sets a new amount.
  size_t Take(ByteView message) {
    Require(up_, "data comes while the connection is up");
    Touch(message.data(), std::ssize(message));
    const size_t taken = std::min(room_, message.size());
    room_ -= taken;
    return taken;
  }

  static Bytes SliceOf(Line& line) {
    Bytes slice = line.Payload();
    // Makes space in front of the data for the header, which Write then fills in.
    slice.insert(slice.begin(), SliceHeader::kSize, 0);
    // Braces evaluate their values from left to right, so number, count and flags are read in the
    // order of the line; parentheses would not promise that.
    SliceHeader{static_cast<uint32_t>(line.Number()), static_cast<uint8_t>(line.Number()),
                static_cast<uint8_t>(line.Number())}
        .Write(slice);
    return Encode(PeerData{.payload = slice});
  }

  void Receive(UdpAddress from, const Bytes& datagram) {
    const Bytes cut(datagram.data(), datagram.data() + std::min(datagram.size(), kLongestDatagram));
    connection_.OnDatagram({from, cut}, now_);
  }

  void Send(Line& line) {
    // Read in a statement of its own, because the order in which the arguments of a call are
    // evaluated is not fixed and the second number must come second.
    const bool first = line.Number() == 0;
    connection_.SafeSend(connection_.Id(), line.Payload(), first, line.Number() == 0, now_);
  }

  std::array<UdpAddress, 4> senders_ = {UdpAddress::From("127.0.0.1", kNatServerPort),
                                        UdpAddress::From("127.0.0.2", 2), UdpAddress::From("127.0.0.3", 3),
                                        UdpAddress::From("127.0.0.4", 4)};
  NatTime now_ = kShortlyBeforeTheWrap;
  size_t room_ = SIZE_MAX;
  bool up_ = false;
  // Has to stay the last member. Its initializer calls Settings, which uses senders_, and its
  // callbacks use room_ and up_; being last, it is built after them and destroyed before them.
  CPeerConnect connection_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Script script(data, size);
  Trial trial(script.Next());
  while (!script.AtEnd()) trial.Act(script.Next());
  return 0;
}
