// The device's own computation of the digest that stands for a password on the wire.
#pragma once

#include <string>
#include <string_view>

namespace sim {

std::string PasswordDigest(std::string_view password);

}  // namespace sim
