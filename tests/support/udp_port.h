// A UDP socket of the simulated cloud. It belongs to the one thread that runs its io_context, and must live
// until that thread has ended.
#pragma once

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <asio/ip/v6_only.hpp>
#include <functional>

#include "support/cloud_wire.h"

namespace sim {

class UdpPort {
 public:
  using Endpoint = asio::ip::udp::endpoint;
  using Receiver = std::function<void(UdpPort& port, const Endpoint& sender, const Wire& datagram)>;

  // Throws std::system_error when the address is taken.
  UdpPort(asio::io_context& context, const Endpoint& local, Receiver receiver)
      : socket_(context, ToSystem(local).protocol()), receiver_(std::move(receiver)) {
    if (kUseMappedAddresses) socket_.set_option(asio::ip::v6_only(false));
    socket_.bind(ToSystem(local));
    local_ = FromSystem(socket_.local_endpoint());
    socket_.set_option(asio::socket_base::receive_buffer_size(1 << 20));
    Receive();
  }

  const Endpoint& Local() const { return local_; }

  void Send(const Endpoint& to, const Wire& datagram) {
    asio::error_code ignored;
    if (to.address().is_loopback()) socket_.send_to(asio::buffer(datagram.bytes), ToSystem(to), 0, ignored);
  }

 private:
  // Wine binds an IPv4 UDP socket to every address when asked for a loopback one other than 127.0.0.1. The
  // same address in its IPv6 form is bound as asked.
#ifdef _WIN32
  static constexpr bool kUseMappedAddresses = true;
#else
  static constexpr bool kUseMappedAddresses = false;
#endif

  static Endpoint ToSystem(const Endpoint& endpoint) {
    if (!kUseMappedAddresses) return endpoint;
    return {asio::ip::make_address_v6(asio::ip::v4_mapped, endpoint.address().to_v4()), endpoint.port()};
  }

  static Endpoint FromSystem(const Endpoint& endpoint) {
    if (!kUseMappedAddresses) return endpoint;
    return {asio::ip::make_address_v4(asio::ip::v4_mapped, endpoint.address().to_v6()), endpoint.port()};
  }

  void Receive() {
    socket_.async_receive_from(asio::buffer(buffer_), sender_, [this](asio::error_code error, size_t size) {
      if (error == asio::error::operation_aborted) return;
      if (!error) receiver_(*this, FromSystem(sender_), Wire{std::string(buffer_.data(), size)});
      Receive();
    });
  }

  asio::ip::udp::socket socket_;
  Endpoint local_;
  const Receiver receiver_;
  Endpoint sender_;
  std::array<char, 2048> buffer_{};
};

}  // namespace sim
