#include "nat/server_address.h"

#include "nat/messages.h"
#include "nat/server_query.h"

namespace TQ_QUARVEL {

std::optional<std::string> QueryServerAddress(const std::string& queryServerIp, const std::stop_token& stop) {
  constexpr QueryTiming kOnce{.wait = std::chrono::seconds(3), .maxSends = 1};
  const UdpAddress server = UdpAddress::From(queryServerIp, kAddressQueryPort);
  if (!server.IsSet()) return std::nullopt;

  std::optional<std::string> address;
  ServerQuery(stop).Ask(server, Encode(ServerAddressRequest{}), kOnce, [&](ByteView datagram) {
    if (const auto answer = Decode<ServerAddressResponse>(datagram)) address = answer->address;
    return true;
  });
  return address;
}

}  // namespace TQ_QUARVEL
