// A UDP socket of the simulated cloud. It belongs to the one thread that runs its io_context, and must live
// until that thread has ended.
#pragma once

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <functional>

#include "support/cloud_wire.h"

namespace sim {

class UdpPort {
 public:
  using Endpoint = asio::ip::udp::endpoint;
  using Receiver = std::function<void(UdpPort& port, const Endpoint& sender, const Wire& datagram)>;

  // Throws std::system_error when the address is taken.
  UdpPort(asio::io_context& context, const Endpoint& local, Receiver receiver)
      : socket_(context, local), local_(socket_.local_endpoint()), receiver_(std::move(receiver)) {
    socket_.set_option(asio::socket_base::receive_buffer_size(1 << 20));
    Receive();
  }

  const Endpoint& Local() const { return local_; }

  void Send(const Endpoint& to, const Wire& datagram) {
    asio::error_code ignored;
    if (to.address().is_loopback()) socket_.send_to(asio::buffer(datagram.bytes), to, 0, ignored);
  }

 private:
  void Receive() {
    socket_.async_receive_from(asio::buffer(buffer_), sender_, [this](asio::error_code error, size_t size) {
      if (error == asio::error::operation_aborted) return;
      if (!error) receiver_(*this, sender_, Wire{std::string(buffer_.data(), size)});
      Receive();
    });
  }

  asio::ip::udp::socket socket_;
  const Endpoint local_;
  const Receiver receiver_;
  Endpoint sender_;
  std::array<char, 2048> buffer_{};
};

}  // namespace sim
