// An Endpoint as Asio wants it. Private to this layer.
#pragma once

#include <asio/ip/address.hpp>
#include <optional>
#include <string>

#include "runtime/address.h"
#include "transport/endpoint.h"

namespace TQ_QUARVEL {

// The empty text is the IPv4 any-address. None for a text that is no address.
inline std::optional<asio::ip::address> ParseAddress(const std::string& text) {
  if (text.empty()) return asio::ip::address_v4::any();
  if (const auto bytes = InetPton4(text)) return asio::ip::address_v4(*bytes);
  if (const auto bytes = InetPton6(text)) return asio::ip::address_v6(*bytes);
  return std::nullopt;
}

template <typename Protocol>
std::optional<typename Protocol::endpoint> ParseEndpoint(const Endpoint& endpoint) {
  const std::optional<asio::ip::address> address = ParseAddress(endpoint.address);
  if (!address) return std::nullopt;
  return typename Protocol::endpoint(*address, endpoint.port);
}

}  // namespace TQ_QUARVEL
