// Who is at the other end of a connection, and from which addresses its datagrams are believed. One thread
// at a time.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "nat/datagram.h"
#include "nat/messages.h"

namespace TQ_QUARVEL {

struct Peer {
  // Takes over what the peer's forwarded request announces.
  void Learn(const ConnectRequest& request);

  // Whether the datagram is a hello, or the answer to one, that names this peer; its sender is then trusted.
  bool Proves(const Datagram& datagram);
  bool IsAnnounced(UdpAddress address) const;
  bool IsTrusted(UdpAddress address) const;

  std::string uuid;
  uint32_t serialNumber = 0;
  UdpAddress wanAddress;
  std::vector<UdpAddress> localAddresses;
  uint16_t localPort = 0;
  UdpAddress proxy;
  uint32_t linkWord = 0;
  std::deque<UdpAddress> proven;
};

}  // namespace TQ_QUARVEL
