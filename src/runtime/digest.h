// MD5, and the short digest that devices take in place of a password. Any thread may call.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/bytes.h"

namespace TQ_QUARVEL {

// As RFC 1321 defines it.
std::array<uint8_t, 16> Md5Digest(ByteView data);

// Always 8 characters of 0-9, A-Z and a-z. It opens the device just as the password does: never trace it.
std::string HashPassword(std::string_view password);

}  // namespace TQ_QUARVEL
