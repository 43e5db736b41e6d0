// IP addresses as text and as bytes, and host names. Any thread may call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_lookup.h"
#include "runtime/bytes.h"

namespace TQ_QUARVEL {

// In network order, like Ipv4Address.
using Ipv6Address = std::array<uint8_t, 16>;

// The same numbers on every system.
constexpr int32_t kFamilyIpv4 = 2;
constexpr int32_t kFamilyIpv6 = 23;

// Exactly four decimal parts. Leading zeros are read as decimal too, where the system's parsers read octal.
std::optional<Ipv4Address> InetPton4(std::string_view text);

// Up to eight groups, one "::" and a dotted tail; no scope suffix.
std::optional<Ipv6Address> InetPton6(std::string_view text);

// 1 with the address at the start of out; 0 for bad text or too little room; -1 for an unknown family.
int32_t InetPton(int32_t family, std::string_view text, MutableByteView out);

std::string DottedText(const Ipv4Address& address);

// The first IPv4 address of a host name or dotted text, in dotted form. Blocks while a name is looked up.
std::optional<std::string> ResolveHost(std::string_view host);

// The IPv4 addresses of this machine's own name in dotted form; empty when that name does not resolve.
std::vector<std::string> LocalHostAddresses();

}  // namespace TQ_QUARVEL
