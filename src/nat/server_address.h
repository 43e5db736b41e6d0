// Asks an address server which NAT server to start with. Any thread; it needs no started library.
#pragma once

#include <optional>
#include <stop_token>
#include <string>

namespace TQ_QUARVEL {

// The answer's text, unchecked. Nothing when the server says something else, or nothing within 3 s, or
// `stop` is requested first.
std::optional<std::string> QueryServerAddress(const std::string& queryServerIp, const std::stop_token& stop);

}  // namespace TQ_QUARVEL
