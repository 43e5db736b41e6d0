#include "nat/udp_sender.h"

#include <algorithm>
#include <array>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <mutex>

#include "nat/kp_print.h"
#include "runtime/address.h"
#include "runtime/clock.h"
#include "runtime/os_thread.h"

namespace TQ_QUARVEL {

struct SocketLoop::Port {
  asio::io_context context;
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
};

namespace {

using asio::ip::udp;

constexpr int kSystemBufferSize = 0x20000;
constexpr size_t kMaxDatagramSize = 4096;
// On Windows a receive that overflows its buffer can complete twice, so any datagram must fit.
constexpr size_t kReceiveRoom = 65'536;
constexpr int kMaxDatagramsPerTurn = 64;  // then the other sockets and the timers have their turn
constexpr size_t kMaxLocalAddresses = 8;

// Shared with the pending receive, whose buffer must outlive the close.
class Socket : public std::enable_shared_from_this<Socket> {
 public:
  explicit Socket(asio::io_context& context) : socket_(context) {}

  bool Open(uint16_t port) {
    asio::error_code error;
    const auto failed = [&error](const char* complaint) {
      if (error) kp_print_error(kNatTag, "%s", complaint);
      return static_cast<bool>(error);
    };
    socket_.open(udp::v4(), error);
    if (failed("create socket failed,...\n")) return false;
    // With address reuse the system may hand out a free port twice, so only a fixed port asks for it.
    socket_.set_option(udp::socket::reuse_address(port != 0), error);
    if (failed("setsockopt:set SO_REUSEADDR error\n")) return false;
    socket_.non_blocking(true, error);
    if (failed("kp_set_nonblock error \n")) return false;
    socket_.set_option(udp::socket::receive_buffer_size(kSystemBufferSize), error);
    if (failed("kp_setsockopt: set SO_RCVBUF error\n")) return false;
    socket_.set_option(udp::socket::send_buffer_size(kSystemBufferSize), error);
    if (failed("kp_setsockopt: set SO_SNDBUF error\n")) return false;
    socket_.bind(udp::endpoint(udp::v4(), port), error);
    if (error) kp_print_error_plain(kSocketTag, "bind errorl=[%d]\n", error.value());
    if (failed("kp_bind error \n")) return false;

    port_ = socket_.local_endpoint(error).port();
    kp_print_info_plain(kNatTag, "Init socket fd=%d, port=%d Success\n",
                        static_cast<int>(socket_.native_handle()), port);
    return true;
  }

  void Close() {
    const std::lock_guard lock(mutex_);
    asio::error_code ignored;
    socket_.close(ignored);
  }

  void Listen(std::weak_ptr<DatagramListener> listener) {
    listener_ = std::move(listener);
    AwaitDatagram();
  }

  bool SendTo(ByteView bytes, UdpAddress to) {
    if (!to.IsSet()) return false;
    const std::lock_guard lock(mutex_);
    asio::error_code error;
    socket_.send_to(asio::buffer(bytes.data(), bytes.size()), {asio::ip::address_v4(to.ip), to.port}, 0,
                    error);
    return !error;
  }

  uint16_t Port() const { return port_; }

 private:
  void AwaitDatagram() {
    const std::lock_guard lock(mutex_);
    if (!socket_.is_open()) return;
    socket_.async_receive_from(asio::buffer(buffer_), sender_,
                               [self = shared_from_this()](asio::error_code error, size_t size) {
                                 RunGuarded([&] { self->Serve(error ? std::nullopt : std::optional(size)); });
                                 self->AwaitDatagram();
                               });
  }

  // An error here is about one datagram, such as the echo of an unreachable port; reading goes on.
  void Serve(std::optional<size_t> size) {
    const auto listener = listener_.lock();
    if (!listener) return;
    const NatTime now = OsTickCount();
    for (int served = 1; size; ++served) {
      listener->OnDatagram({{sender_.address().to_v4().to_uint(), sender_.port()},
                            {buffer_.data(), std::min(*size, kMaxDatagramSize)}},
                           now);
      size = served < kMaxDatagramsPerTurn ? ReceiveWaiting() : std::nullopt;
    }
    listener->OnEvent(now);
  }

  std::optional<size_t> ReceiveWaiting() {
    const std::lock_guard lock(mutex_);
    asio::error_code error;
    const size_t size = socket_.receive_from(asio::buffer(buffer_), sender_, 0, error);
    return error ? std::nullopt : std::optional(size);
  }

  std::mutex mutex_;
  udp::socket socket_;
  uint16_t port_ = 0;
  std::weak_ptr<DatagramListener> listener_;
  udp::endpoint sender_;
  std::array<uint8_t, kReceiveRoom> buffer_{};
};

// The owners' handle: it keeps the loop's port alive for as long as the socket is open.
class OwnedSocket final : public UdpSender {
 public:
  OwnedSocket(std::shared_ptr<SocketLoop::Port> port, std::shared_ptr<Socket> socket)
      : port_(std::move(port)), socket_(std::move(socket)) {}
  ~OwnedSocket() override { socket_->Close(); }

  void Listen(std::weak_ptr<DatagramListener> listener) override { socket_->Listen(std::move(listener)); }
  bool SendTo(ByteView bytes, UdpAddress to) override { return socket_->SendTo(bytes, to); }
  uint16_t LocalPort() const override { return socket_->Port(); }

 private:
  std::shared_ptr<SocketLoop::Port> port_;
  std::shared_ptr<Socket> socket_;
};

}  // namespace

SocketLoop::SocketLoop() : port_(std::make_shared<Port>()) {}

std::shared_ptr<UdpSender> SocketLoop::Open(uint16_t port) {
  auto socket = std::make_shared<Socket>(port_->context);
  if (socket->Open(port)) return std::make_shared<OwnedSocket>(port_, std::move(socket));
  kp_print_error(kNatTag, "create udpSender failed,exit ...\n");
  return nullptr;
}

void SocketLoop::RunOnce(std::chrono::milliseconds limit) { port_->context.run_one_for(limit); }

void SocketLoop::Wake() {
  asio::post(port_->context, [] {});
}

std::string getMyLocalIPList() {
  std::vector<std::string> addresses = LocalHostAddresses();
  if (addresses.empty()) {
    kp_print_info(kNatTag, "gethostbyname failed \n");
    return {};
  }
  addresses.resize(std::min(addresses.size(), kMaxLocalAddresses));
  std::string list;
  for (const std::string& address : addresses) list += (list.empty() ? "" : ",") + address;
  kp_print_info(kNatTag, "The Computer name is: %s, and iplist is: %s\n", LocalHostName().c_str(),
                list.c_str());
  return list;
}

}  // namespace TQ_QUARVEL
