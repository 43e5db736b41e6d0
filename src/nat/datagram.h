// The values every part of the P2P library passes around: addresses, datagrams and the time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/bytes.h"

namespace TQ_QUARVEL {

// A reading of OsTickCount: milliseconds that wrap around.
using NatTime = uint32_t;

// 0 when `now` is the earlier one: two threads may each read the clock before either takes its turn.
inline uint32_t Elapsed(NatTime since, NatTime now) {
  return static_cast<int32_t>(now - since) < 0 ? 0 : now - since;
}

// The same clock in seconds, as some messages carry it.
inline uint32_t ToSeconds(NatTime time) { return time / 1000; }

// An IPv4 address and a UDP port, both in host order.
struct UdpAddress {
  uint32_t ip = 0;
  uint16_t port = 0;

  // Text that is not a dotted address, or a port out of range, gives an address that is not set.
  static UdpAddress From(std::string_view dotted, uint32_t port);

  bool IsSet() const { return ip != 0 && port != 0; }
  // Empty for address 0.
  std::string IpText() const;
  bool operator==(const UdpAddress&) const = default;
};

// A received datagram; the bytes are lent for the call that hands it over.
struct Datagram {
  UdpAddress from;
  ByteView bytes;
};

// Where a protocol machine puts its datagrams. Any thread; never blocks.
class DatagramSink {
 public:
  virtual ~DatagramSink() = default;
  // False when the system did not take it, which the protocols treat like a loss on the way.
  virtual bool SendTo(ByteView bytes, UdpAddress to) = 0;
  virtual uint16_t LocalPort() const = 0;
};

}  // namespace TQ_QUARVEL
