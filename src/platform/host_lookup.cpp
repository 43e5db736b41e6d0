#include "platform/host_lookup.h"

#include <asio/io_context.hpp>
#include <asio/ip/host_name.hpp>
#include <asio/ip/tcp.hpp>

namespace TQ_QUARVEL {

// A context of the call's own keeps the system's socket library started. A blocking lookup starts no thread.

std::vector<Ipv4Address> LookUpIpv4Addresses(const std::string& host) try {
  using asio::ip::tcp;
  asio::io_context context;
  std::vector<Ipv4Address> addresses;
  // The default flags would fail every lookup on a machine that has only its loopback address.
  for (const auto& entry : tcp::resolver(context).resolve(tcp::v4(), host, "", tcp::resolver::flags{})) {
    addresses.push_back(entry.endpoint().address().to_v4().to_bytes());
  }
  return addresses;
} catch (const std::system_error&) {
  return {};
}

std::string LocalHostName() try {
  const asio::io_context context;
  return asio::ip::host_name();
} catch (const std::system_error&) {
  return {};
}

}  // namespace TQ_QUARVEL
