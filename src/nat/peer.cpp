/*
 * Keeps what is known of a connection's other end and decides which senders to believe. Learn
 * fills in the announced addresses, Proves adds a sender whose hello names this peer, and
 * IsTrusted accepts proxy, announced and proven addresses alike. Proves compares against uuid and
 * serialNumber, so both must be set first.
 */
#include "nat/peer.h"

#include <algorithm>

namespace TQ_QUARVEL {
namespace {

constexpr size_t kMaxProven = 16;

}  // namespace

void Peer::Learn(const ConnectRequest& request) {
  serialNumber = request.serialNumber;
  wanAddress = UdpAddress::From(request.wanIp, request.wanPort);
  localPort = request.localPort;
  proxy = UdpAddress::From(request.proxyIp, request.proxyPort);
  linkWord = request.linkWord;
  for (std::string_view rest = request.localIps; !rest.empty();) {
    const std::string_view ip = rest.substr(0, rest.find(','));
    if (const auto address = UdpAddress::From(ip, localPort); address.IsSet())
      localAddresses.push_back(address);
    // For "a,b" the first pass removes 2 characters and leaves "b"; the min covers the last entry,
    // which has no comma after it.
    rest.remove_prefix(std::min(rest.size(), ip.size() + 1));
  }
}

bool Peer::Proves(const Datagram& datagram) {
  const auto namesPeer = [this](const auto& greeting) {
    return greeting && greeting->uuid == uuid && greeting->serialNumber == serialNumber;
  };
  if (!namesPeer(Decode<Hello>(datagram.bytes)) && !namesPeer(Decode<HelloResponse>(datagram.bytes))) {
    return false;
  }
  if (!IsTrusted(datagram.from)) proven.push_back(datagram.from);
  // A seventeenth proven address pushes out the oldest.
  if (proven.size() > kMaxProven) proven.pop_front();
  return true;
}

bool Peer::IsAnnounced(UdpAddress address) const {
  const bool knownIp = address.ip == wanAddress.ip ||
                       std::ranges::find(localAddresses, address.ip, &UdpAddress::ip) != localAddresses.end();
  return knownIp && (address.port == wanAddress.port || address.port == localPort);
}

bool Peer::IsTrusted(UdpAddress address) const {
  return address == proxy || IsAnnounced(address) || std::ranges::find(proven, address) != proven.end();
}

}  // namespace TQ_QUARVEL
