#include "transport/blocking_socket.h"

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <system_error>

#include "transport/asio_endpoint.h"

namespace TQ_QUARVEL {
namespace {

using asio::ip::tcp;
using asio::ip::udp;

// A socket with a completion port of its own, which the waiting caller serves.
template <typename Protocol>
class PrivateSocket {
 protected:
  // Runs the operation that `start` begins with the handler it is given.
  template <typename Start>
  Received Await(Milliseconds timeout, Start start) {
    std::optional<std::error_code> outcome;
    Received result;
    start([&](std::error_code error, size_t size = 0) {
      outcome = error;
      result.size = size;
    });
    context_.restart();
    context_.run_for(timeout);
    const bool late = !outcome;
    if (late) {
      std::error_code ignored;
      socket_.cancel(ignored);
      context_.restart();
      context_.run();
    }
    // It may have succeeded just before it could be cancelled.
    if (!*outcome) {
      result.status = Received::Status::kOk;
    } else if (late) {
      result.status = Received::Status::kTimedOut;
    }
    return result;
  }

  asio::io_context context_;
  typename Protocol::socket socket_{context_, Protocol::v4()};
};

class TcpSocket final : public BlockingTcpSocket, PrivateSocket<tcp> {
 public:
  bool Connect(const Endpoint& remote, Milliseconds timeout) override {
    const auto to = ParseEndpoint<tcp>(remote);
    return to && Await(timeout, [&](auto done) { socket_.async_connect(*to, done); }).status ==
                     Received::Status::kOk;
  }

  bool Send(ByteView bytes, Milliseconds timeout) override {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // One operation at a time: a cancellation could fall between the steps of a composed one.
    while (!bytes.empty()) {
      const auto left = std::chrono::ceil<Milliseconds>(deadline - std::chrono::steady_clock::now());
      const Received sent = Await(
          left, [&](auto done) { socket_.async_write_some(asio::buffer(bytes.data(), bytes.size()), done); });
      if (sent.status != Received::Status::kOk) return false;
      bytes = bytes.subspan(sent.size);
    }
    return true;
  }

  Received Receive(MutableByteView room, Milliseconds timeout) override {
    return Await(timeout,
                 [&](auto done) { socket_.async_read_some(asio::buffer(room.data(), room.size()), done); });
  }
};

class UdpSocket final : public BlockingUdpSocket, PrivateSocket<udp> {
 public:
  explicit UdpSocket(const UdpOptions& options) {
    if (options.reuseAddress) socket_.set_option(udp::socket::reuse_address(true));
    if (options.broadcast) socket_.set_option(udp::socket::broadcast(true));
    if (options.receiveBufferSize > 0) {
      std::error_code ignored;
      socket_.set_option(udp::socket::receive_buffer_size(options.receiveBufferSize), ignored);
    }
    if (options.local) socket_.bind(ParseEndpoint<udp>(*options.local).value());
  }

  bool SendTo(const Endpoint& remote, ByteView datagram) override {
    const auto to = ParseEndpoint<udp>(remote);
    if (!to) return false;
    std::error_code error;
    socket_.send_to(asio::buffer(datagram.data(), datagram.size()), *to, 0, error);
    return !error;
  }

  Received Receive(MutableByteView room, Milliseconds timeout) override {
    udp::endpoint source;
    Received result =
        Await(timeout, [&](auto done) { socket_.async_receive_from(asio::buffer(datagram_), source, done); });
    if (result.status != Received::Status::kOk) return result;
    result.size = std::min(result.size, room.size());
    std::copy_n(datagram_.begin(), result.size, room.begin());
    result.source = {source.address().to_string(), source.port()};
    return result;
  }

 private:
  static constexpr size_t kLargestDatagram = 65'536;

  // A receive that overflows its buffer fails at once and completes on the port as well. Asio would run its
  // handler twice, so the system is never given less room than a datagram can need.
  Bytes datagram_ = Bytes(kLargestDatagram);
};

template <typename Socket, typename... Arguments>
std::unique_ptr<Socket> TryOpen(const Arguments&... arguments) {
  try {
    return std::make_unique<Socket>(arguments...);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

std::unique_ptr<BlockingTcpSocket> BlockingTcpSocket::Open() { return TryOpen<TcpSocket>(); }

std::unique_ptr<BlockingUdpSocket> BlockingUdpSocket::Open(const UdpOptions& options) {
  return TryOpen<UdpSocket>(options);
}

}  // namespace TQ_QUARVEL
