#include "media/discovery/lan_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>

#include "exchange/envelope.h"
#include "quarvel/errors.h"
#include "runtime/text.h"
#include "session/ret_codes.h"
#include "transport/blocking_socket.h"
#include "transport/packet.h"

namespace TQ_QUARVEL {
namespace {

constexpr uint16_t kSearchPort = 34569;
constexpr int32_t kIpv6Mode = 1;
// Applications choose the third port by this very wait.
constexpr Milliseconds kThirdPortWait{10001};
constexpr uint16_t kThirdSearchPort = 34575;

constexpr Milliseconds kRepeatInterval{400};
constexpr Milliseconds kPauseAfterError{5};
constexpr int kReceiveBufferSize = 32768;
constexpr size_t kShortestAnswer = 420;
constexpr size_t kLongestAnswer = 1024;

uint16_t SearchPort(Milliseconds wait, int32_t mode) {
  if (mode == kIpv6Mode) return kIpv6SearchPort;
  return wait == kThirdPortWait ? kThirdSearchPort : kSearchPort;
}

}  // namespace

int32_t LanSearchDevice(Milliseconds wait, int32_t mode, const DeviceFoundHandler& onFound) {
  // Devices answer to the search port, not to the port that asked.
  const uint16_t port = SearchPort(wait, mode);
  const auto sender = BlockingUdpSocket::Open({.reuseAddress = true, .broadcast = true});
  const auto receiver =
      BlockingUdpSocket::Open({.local = Endpoint{"0.0.0.0", port}, .receiveBufferSize = kReceiveBufferSize});
  if (!sender || !receiver) return VELTRA_ERROR_NETWORK;

  const Bytes request = FramePacket({.messageId = MessageId::kLanSearch});
  std::set<std::string> seenMacs;
  std::array<uint8_t, kLongestAnswer> room{};
  Clock::time_point nextRequest = Clock::now();
  const Clock::time_point end = nextRequest + wait;
  for (auto now = nextRequest; now < end; now = Clock::now()) {
    if (now >= nextRequest) {
      if (!sender->SendTo({"255.255.255.255", port}, request)) break;
      nextRequest = now + kRepeatInterval;
    }
    const Received received =
        receiver->Receive(room, std::chrono::ceil<Milliseconds>(std::min(nextRequest, end) - now));
    if (received.status == Received::Status::kFailed) OsSleep(kPauseAfterError);
    if (received.status != Received::Status::kOk) continue;

    const auto device = ReadSearchAnswer(ByteView(room).first(received.size));
    if (device && seenMacs.emplace(FieldText(device->mac)).second && !onFound(*device)) break;
  }
  return VELTRA_OK;
}

std::optional<NetCommonConfig_V2> ReadSearchAnswer(ByteView datagram) {
  if (datagram.size() < kShortestAnswer) return std::nullopt;
  const PacketHeader header = PacketHeader::Parse(datagram);
  if (header.headFlag != PacketHeader::kHeadFlag || header.messageId != MessageId::kLanSearchReply) {
    return std::nullopt;
  }
  const ReplyEnvelope answer(AsText(datagram.subspan(PacketHeader::kSize)));
  NetCommonConfig_V2 device;
  std::memset(&device, 0, sizeof device);
  if (answer.Ret() != kRetOk ||
      !TExchangeAL<NetCommonConfig_V2>::Parse(answer, "NetWork.NetCommon", device)) {
    return std::nullopt;
  }
  return device;
}

}  // namespace TQ_QUARVEL
