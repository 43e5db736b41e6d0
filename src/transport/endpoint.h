// What all connections share: how an end is named and how a call turns out.
#pragma once

#include <cstdint>
#include <string>

namespace TQ_QUARVEL {

struct Endpoint {
  std::string address;  // IPv4 or IPv6 text, never a host name; empty for a local end means any
  uint16_t port = 0;    // 0 for a local end means any
};

// Where devices tell their IPv6 addresses. A UDP client with this local port is the IPv6 search socket: it
// sends to the search group and hears anyone.
inline constexpr uint16_t kIpv6SearchPort = 34570;

// Results of connecting, listening and sending. Only a result above 0 is a success.
inline constexpr int32_t kSocketOk = 1;
inline constexpr int32_t kSocketAlreadyOpen = 2;
inline constexpr int32_t kSocketNotAttached = 0;
inline constexpr int32_t kSocketFailed = -1;
inline constexpr int32_t kSocketNotConnected = -2;
inline constexpr int32_t kSocketQueueFull = -3;

}  // namespace TQ_QUARVEL
