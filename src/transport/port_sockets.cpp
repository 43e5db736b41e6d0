#include "transport/port_sockets.h"

#include <algorithm>
#include <array>
#include <asio/bind_allocator.hpp>
#include <asio/ip/multicast.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/system.h"
#include "runtime/trace.h"
#include "transport/asio_endpoint.h"
#include "transport/completion_port.h"
#include "transport/wait_memory.h"

namespace TQ_QUARVEL {
namespace {

using asio::ip::tcp;
using asio::ip::udp;

// TCP gets no receive buffer size: a fixed one stops the system from widening the window for a fast stream.
constexpr int kUdpReceiveBufferSize = 102'400;
constexpr int kSendBufferSize = 65'536;
constexpr int kUdpPortTries = 10'000;
constexpr char kIpv6SearchGroup[] = "ff12::1";

bool WouldBlock(std::error_code error) {
  return error == asio::error::would_block || error == asio::error::try_again ||
         error == asio::error::interrupted;
}

// Builds a socket on the running port. Its constructor throws where the system refuses.
template <typename Handle, typename... Arguments>
std::shared_ptr<Handle> Create(const std::shared_ptr<CompletionPort>& port, Arguments&&... arguments) {
  if (!port) return nullptr;
  try {
    auto handle = std::make_shared<Handle>(port, std::forward<Arguments>(arguments)...);
    return handle->IocpRegister() ? handle : nullptr;
  } catch (const std::system_error&) {
    return nullptr;
  }
}

template <typename Socket>
class SocketConnection : public Connection {
 protected:
  SocketConnection(const std::shared_ptr<CompletionPort>& port, Socket socket)
      : Connection(port), socket_(std::move(socket)) {
    socket_.non_blocking(true);
    std::error_code ignored;
    socket_.set_option(asio::socket_base::send_buffer_size(kSendBufferSize), ignored);
  }

  // For the one wait that it has outstanding.
  template <typename Handler>
  auto WithWaitMemory(Handler handler) {
    return asio::bind_allocator(WaitAllocator<void>(waitMemory_), std::move(handler));
  }

  void OnReadableNow() {
    const WorkerRelief::Occupation occupied(Port()->Relief());
    OnReadable();
  }

  Socket socket_;

 private:
  void StartWaitReadable() override {
    socket_.async_wait(Socket::wait_read, WithWaitMemory(Weakly(&SocketConnection::OnWaited)));
  }

  // An error shows in the read that follows.
  void OnWaited(std::error_code /*error*/) { OnReadableNow(); }

  const std::shared_ptr<WaitMemory> waitMemory_ = std::make_shared<WaitMemory>();

  void ShutDownSocket() final {
    std::error_code ignored;
    socket_.shutdown(Socket::shutdown_both, ignored);
  }

  // Its operations are cancelled before it closes: under Wine, the completion of a read whose data arrives
  // just as its socket closes can be lost, and the port would wait for it for ever.
  void CloseSocket() final {
    std::error_code ignored;
    socket_.cancel(ignored);
    ShutDownSocket();
    socket_.close(ignored);
  }
};

// A TCP socket that is connected already.
class TcpConnection : public SocketConnection<tcp::socket> {
 public:
  TcpConnection(const std::shared_ptr<CompletionPort>& port, tcp::socket socket)
      : SocketConnection(port, std::move(socket)) {
    // Packets are written whole, so waiting to fill a segment would only delay a second request.
    std::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
  }

 protected:
  static Transfer Outcome(std::error_code error, size_t count) {
    return {count, error && !WouldBlock(error)};
  }

  Transfer ReadNow(MutableByteView room) {
    std::error_code error;
    const size_t count = socket_.read_some(asio::buffer(room.data(), room.size()), error);
    return Outcome(error, count);
  }

 private:
  Transfer TryRead(MutableByteView room) override { return ReadNow(room); }

  Transfer TryWrite(ByteView bytes) final {
    std::error_code error;
    const size_t count = socket_.write_some(asio::buffer(bytes.data(), bytes.size()), error);
    return Outcome(error, count);
  }

  void StartWrite(CTPAutoBuffer::Ref buffer, ByteView bytes) final {
    socket_.async_write_some(asio::buffer(bytes.data(), bytes.size()),
                             [written = Weakly(&TcpConnection::OnWritten), buffer](
                                 std::error_code error, size_t count) { written(Outcome(error, count)); });
  }
};

// An accepted stream that lends the system a small buffer of its own for each receive. It reads what has come
// before it first receives. A read beside a receive that the system holds reads nothing, as it could take
// bytes that came after those in the buffer.
class LendingTcpConnection final : public TcpConnection {
 public:
  using TcpConnection::TcpConnection;

 private:
  // What one receive brings: an alarm or a registration whole. When it is filled, the rest is read at once.
  static constexpr size_t kLentSize = 2048;

  // Shared with the receive, which the system may fill until it completes, also once the connection is gone.
  struct Lent {
    std::array<uint8_t, kLentSize> bytes;
    size_t begin = 0;
    size_t end = 0;
    bool filled = false;  // so more may wait in the system
    bool ended = false;   // the stream ended or failed after these bytes
  };

  bool ReadsBeforeWaiting() const override { return true; }

  // The bytes that are lent and the end are seen in a turn of their own, as a readiness would be.
  void StartWaitReadable() override {
    if (receiving_.load(std::memory_order_acquire)) return;
    if (lent_->begin < lent_->end || lent_->ended) {
      asio::post(socket_.get_executor(), WithWaitMemory(Weakly(&LendingTcpConnection::OnReadableNow)));
      return;
    }
    lent_->begin = lent_->end = 0;
    // Before the receive, whose completion may come on another thread at once.
    receiving_ = true;
    try {
      socket_.async_receive(
          asio::buffer(lent_->bytes),
          WithWaitMemory([received = Weakly(&LendingTcpConnection::OnReceived), lent = lent_](
                             std::error_code error, size_t count) { received(error, count); }));
    } catch (...) {
      receiving_ = false;
      throw;
    }
  }

  // Until `receiving_` is cleared the lent bytes are the receive's alone, so nobody else looks at them.
  void OnReceived(std::error_code error, size_t count) {
    lent_->end = count;
    lent_->filled = count == lent_->bytes.size();
    lent_->ended = error || count == 0;
    receiving_.store(false, std::memory_order_release);
    OnReadableNow();
  }

  Transfer TryRead(MutableByteView room) override {
    if (receiving_.load(std::memory_order_acquire)) return {};
    Lent& lent = *lent_;
    const size_t taken = std::min(room.size(), lent.end - lent.begin);
    std::copy_n(lent.bytes.begin() + static_cast<std::ptrdiff_t>(lent.begin), taken, room.begin());
    lent.begin += taken;
    if (lent.begin < lent.end) return {taken};
    // The end is reported once the bytes in front of it have been taken.
    if (lent.ended) return {taken, taken == 0};
    if (taken > 0 && !lent.filled) return {taken};
    const Transfer more = ReadNow(room.subspan(taken));
    if (more.failed) {
      lent.ended = true;
      return {taken, taken == 0};
    }
    return {taken + more.count};
  }

  const std::shared_ptr<Lent> lent_ = std::make_shared<Lent>();
  std::atomic<bool> receiving_ = false;  // set under the connection's lock, cleared by the completion
};

class OutgoingTcpConnection final : public TcpConnection {
 public:
  OutgoingTcpConnection(const std::shared_ptr<CompletionPort>& port, const tcp::endpoint& local,
                        const tcp::endpoint& remote)
      : TcpConnection(port, tcp::socket(port->Context(), remote.protocol())), remote_(remote) {
    if (!local.address().is_unspecified()) {
      socket_.bind(local);
    } else if (local.port() != 0) {
      socket_.bind({remote.protocol(), local.port()});
    }
  }

 private:
  bool StartOpen() override {
    socket_.async_connect(remote_, [opened = Weakly(&OutgoingTcpConnection::OnOpened)](
                                       std::error_code error) { opened(!error); });
    return false;
  }

  const tcp::endpoint remote_;
};

class UdpConnection final : public SocketConnection<udp::socket> {
 public:
  UdpConnection(const std::shared_ptr<CompletionPort>& port, const udp::endpoint& local,
                const udp::endpoint& remote)
      : SocketConnection(port, udp::socket(port->Context(), IsSearch(local) ? udp::v6() : udp::v4())),
        remote_(remote) {
    std::error_code ignored;
    socket_.set_option(udp::socket::receive_buffer_size(kUdpReceiveBufferSize), ignored);
    if (IsSearch(local)) {
      JoinSearchGroup();
    } else if (local.port() != 0 || !local.address().is_unspecified()) {
      socket_.bind(local);
    } else {
      BindNextFreePort();
    }
  }

 private:
  static bool IsSearch(const udp::endpoint& local) { return local.port() == kIpv6SearchPort; }

  // A search that finds nothing looks like an empty network, so the step that failed is told.
  static void CheckSearchStep(std::error_code error, const char* step, const char* trace = nullptr) {
    if (!error) return;
    std::fprintf(stderr, "%s: %s\n", step, error.message().c_str());
    if (trace) TracePrint("%s", trace);
    throw std::system_error(error);
  }

  void JoinSearchGroup() {
    remote_.address(*ParseAddress(kIpv6SearchGroup));
    std::error_code error;
    socket_.set_option(udp::socket::reuse_address(true), error);
    CheckSearchStep(error, "setsockopt", "AUTOSEARCH: IPV6 setsockopt fail!\n");
    socket_.bind({udp::v6(), kIpv6SearchPort}, error);
    CheckSearchStep(error, "bind", "AUTOSEARCH: IPV6 bind fail!\n");
    socket_.set_option(asio::ip::multicast::join_group(remote_.address()), error);
    CheckSearchStep(error, "setsockopt():IP_ADD_MEMBERSHIP");
  }

  void BindNextFreePort() {
    std::error_code error;
    for (int tries = 0; tries < kUdpPortTries; ++tries) {
      socket_.bind({udp::v4(), IocpNextPort()}, error);
      if (!error) return;
    }
    throw std::system_error(error);
  }

  bool ReadsDatagrams() const override { return true; }

  bool HasPeer() const { return !remote_.address().is_unspecified() && !remote_.address().is_multicast(); }

  // Only the peer may end the connection, so it is known by its port as well.
  bool Hears(const udp::endpoint& source) const { return !HasPeer() || source == remote_; }

  // The peer's empty datagram is its goodbye, as a TCP peer's close is.
  Transfer TryRead(MutableByteView room) override {
    udp::endpoint source;
    std::error_code error;
    const size_t count = socket_.receive_from(asio::buffer(room.data(), room.size()), source, 0, error);
    if (error || !Hears(source)) return {};
    return {.count = count, .failed = count == 0 && HasPeer()};
  }

  // A datagram that cannot be sent is dropped, as the network might have done.
  Transfer TryWrite(ByteView bytes) override {
    std::error_code error;
    socket_.send_to(asio::buffer(bytes.data(), bytes.size()), remote_, 0, error);
    return {.count = WouldBlock(error) ? 0 : bytes.size()};
  }

  void StartWrite(CTPAutoBuffer::Ref buffer, ByteView bytes) override {
    socket_.async_send_to(asio::buffer(bytes.data(), bytes.size()), remote_,
                          [written = Weakly(&UdpConnection::OnWritten), buffer, bytes](
                              std::error_code, size_t) { written({.count = bytes.size()}); });
  }

  udp::endpoint remote_;
};

class TcpAcceptor final : public Acceptor {
 public:
  TcpAcceptor(const std::shared_ptr<CompletionPort>& port, const tcp::endpoint& local, AcceptHandler onAccept,
              RoomCheck hasRoom)
      : Acceptor(port),
        acceptor_(port->Context(), local, ListenerNeedsAddressReuse()),
        retry_(port->Context()),
        boundPort_(acceptor_.local_endpoint().port()),
        onAccept_(std::move(onAccept)),
        hasRoom_(std::move(hasRoom)) {}

  uint16_t BoundPort() const { return boundPort_; }

  void StartAccept() {
    std::lock_guard lock(mutex_);
    Accept();
  }

  void Resume() override {
    std::lock_guard lock(mutex_);
    paused_ = false;
    Accept();
  }

  void Close() override {
    std::lock_guard lock(mutex_);
    std::error_code ignored;
    acceptor_.close(ignored);
    retry_.cancel();
  }

 private:
  // Nothing new is made on the way to the pause: with no descriptor free, whatever is made for the first time
  // may find none for its own needs (the sanitizers' type check, or a timer's thread on Windows).
  void OnAccepted(std::error_code error, tcp::socket socket, const tcp::endpoint& peer) {
    // The handler may read the newcomer's first packet and hand it on, on this thread.
    const WorkerRelief::Occupation occupied(Port()->Relief());
    // Those failures cost one connection only, which is gone.
    const bool peerLeft = error == asio::error::connection_aborted || error == asio::error::connection_reset;
    if (error && !peerLeft) {
      std::lock_guard lock(mutex_);
      --underWay_;
      paused_ = true;
      return;
    }
    std::shared_ptr<Connection> accepted;
    if (!error) {
      try {
        accepted = AcceptedStreamsLendBuffers() ? Create<LendingTcpConnection>(Port(), std::move(socket))
                                                : Create<TcpConnection>(Port(), std::move(socket));
        if (accepted) onAccept_(accepted, Endpoint{peer.address().to_string(), peer.port()});
      } catch (...) {
        // Only that newcomer is lost: a connection that the handler did not keep closes with its last owner.
        accepted.reset();
      }
    }
    // Only now, so that the room that the owner reports counts the connection just handed over.
    {
      std::lock_guard lock(mutex_);
      --underWay_;
      Accept();
    }
    // Only once the next accepts are armed, as the host's callback may run here for its first packet.
    if (accepted) accepted->ReadWhatHasCome();
  }

  void OnRetry(std::error_code error) {
    if (error) return;  // cancelled, or moved to another time
    std::lock_guard lock(mutex_);
    retryAt_.reset();
    Accept();
  }

  // Under the lock. What fails to be armed is left to the next Resume, which the owner's heartbeat brings.
  void Accept() noexcept {
    if (!acceptor_.is_open() || paused_ || underWay_ >= kMostAccepts) return;
    try {
      const Room room = hasRoom_ ? hasRoom_() : Room{.connections = kMostAccepts};
      while (underWay_ < std::min(room.connections, kMostAccepts)) {
        // The peer's address comes with the accept, so that asking for it costs no call of the system's.
        auto peer = std::make_shared<tcp::endpoint>();
        acceptor_.async_accept(*peer, [accepted = Weakly(&TcpAcceptor::OnAccepted), peer](
                                          std::error_code error, tcp::socket socket) {
          accepted(error, std::move(socket), *peer);
        });
        ++underWay_;
      }
      if (underWay_ < kMostAccepts && room.growsAt) RetryAt(*room.growsAt);
    } catch (...) {
    }
  }

  void RetryAt(Clock::time_point time) {
    if (retryAt_ && *retryAt_ <= time) return;
    retry_.expires_at(time);
    retry_.async_wait(Weakly(&TcpAcceptor::OnRetry));
    retryAt_ = time;
  }

  std::mutex mutex_;
  tcp::acceptor acceptor_;
  asio::steady_timer retry_;
  std::optional<Clock::time_point> retryAt_;  // while the timer waits
  size_t underWay_ = 0;                       // accepts
  bool paused_ = false;                       // since an accept failed
  const uint16_t boundPort_;
  const AcceptHandler onAccept_;
  const RoomCheck hasRoom_;
};

template <typename Protocol, typename Made>
std::shared_ptr<Connection> CreateConnection(const Endpoint& local, const Endpoint& remote) {
  const auto from = ParseEndpoint<Protocol>(local);
  const auto to = ParseEndpoint<Protocol>(remote);
  return from && to ? Create<Made>(CompletionPort::Current(), *from, *to) : nullptr;
}

}  // namespace

std::shared_ptr<Connection> CreateTcpConnection(const Endpoint& local, const Endpoint& remote) {
  return remote.address.empty() ? nullptr : CreateConnection<tcp, OutgoingTcpConnection>(local, remote);
}

std::shared_ptr<Connection> CreateUdpConnection(const Endpoint& local, const Endpoint& remote) {
  return CreateConnection<udp, UdpConnection>(local, remote);
}

std::shared_ptr<Acceptor> CreateTcpAcceptor(const Endpoint& local, AcceptHandler onAccept, RoomCheck hasRoom,
                                            uint16_t& boundPort) {
  const auto endpoint = ParseEndpoint<tcp>(local);
  if (!endpoint) return nullptr;
  auto acceptor =
      Create<TcpAcceptor>(CompletionPort::Current(), *endpoint, std::move(onAccept), std::move(hasRoom));
  if (!acceptor) return nullptr;
  boundPort = acceptor->BoundPort();
  acceptor->StartAccept();
  return acceptor;
}

}  // namespace TQ_QUARVEL
