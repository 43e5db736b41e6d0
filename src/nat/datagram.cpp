#include "nat/datagram.h"

#include <limits>

#include "runtime/address.h"

namespace TQ_QUARVEL {

UdpAddress UdpAddress::From(std::string_view dotted, uint32_t port) {
  UdpAddress address;
  for (uint8_t part : InetPton4(dotted).value_or(Ipv4Address{})) address.ip = address.ip << 8 | part;
  if (port <= std::numeric_limits<uint16_t>::max()) address.port = static_cast<uint16_t>(port);
  return address;
}

std::string UdpAddress::IpText() const {
  const auto part = [this](int shift) { return static_cast<uint8_t>(ip >> shift); };
  return ip == 0 ? "" : DottedText({part(24), part(16), part(8), part(0)});
}

}  // namespace TQ_QUARVEL
