// The system's host-name lookup. Any thread may call; a lookup blocks for as long as the name service takes.
// The layers above use runtime/address.h, which is built on this.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace TQ_QUARVEL {

// In network order: the first part of the dotted text comes first.
using Ipv4Address = std::array<uint8_t, 4>;

// Empty when the name does not resolve.
std::vector<Ipv4Address> LookUpIpv4Addresses(const std::string& host);

// Empty when the system does not tell.
std::string LocalHostName();

}  // namespace TQ_QUARVEL
