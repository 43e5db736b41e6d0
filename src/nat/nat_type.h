// Finds out what kind of NAT stands in front of this host.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

namespace TQ_QUARVEL {

// The values travel in the server's messages.
enum class NatType : int32_t {
  kTooFewServers = -2,
  kUnknown = -1,
  kSymmetric = 0,
  kFullCone = 1,
  kAddressRestricted = 2,
  kPortRestricted = 3,
};

// Blocks for up to 4.5 s. Unknown when fewer than two of the test servers answer.
NatType NatTypeTest(uint32_t natServerIp, std::vector<std::string> testServers, std::stop_token stop);

// No hole can be punched between a symmetric NAT and a symmetric or port-restricted one.
bool NeedsProxy(NatType one, NatType other);

// The line that reports the outcome of the test.
std::string NatTypeReport(NatType type);

}  // namespace TQ_QUARVEL
