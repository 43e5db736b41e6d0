#include "nat/device_registration.h"

namespace TQ_QUARVEL {
namespace {

constexpr uint32_t kCycle = 30'000;
constexpr uint32_t kMaxUnanswered = 7;

}  // namespace

DeviceRegistration::DeviceRegistration(std::shared_ptr<DatagramSink> socket, UdpAddress server,
                                       std::string uuid, NatType natType, RequestHandler onRequest)
    : socket_(std::move(socket)),
      server_(server),
      uuid_(std::move(uuid)),
      natType_(natType),
      onRequest_(std::move(onRequest)) {}

void DeviceRegistration::OnDatagram(const Datagram& datagram, NatTime now) {
  if (datagram.from != server_) return;
  if (unanswered_ > 0 && WordOf(datagram.bytes) == MessageWord::REGISTER_RSP) {
    unanswered_ = 0;
    cycleStart_ = now;
    registered_ = true;
  } else if (const auto request = Decode<ConnectRequest>(datagram.bytes); request && registered_) {
    onRequest_(*request);
  }
}

void DeviceRegistration::OnEvent(NatTime now) {
  if (cycleStart_ && Elapsed(*cycleStart_, now) < kCycle) return;
  if (unanswered_++ >= kMaxUnanswered) registered_ = false;
  cycleStart_ = now;
  socket_->SendTo(Encode(RegisterRequest{uuid_, ToSeconds(now), static_cast<int32_t>(natType_)}), server_);
}

}  // namespace TQ_QUARVEL
