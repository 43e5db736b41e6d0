#include "support/network.h"

#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>

#include "support/socket_connection.h"

namespace sim {
namespace {

using asio::ip::tcp;

// Far longer than the last handlers take once every connection is dropped.
constexpr std::chrono::seconds kLastWorkWait{10};

// One thread and the connections' work that it runs.
struct Loop {
  std::shared_ptr<asio::io_context> context = std::make_shared<asio::io_context>(1);
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(*context);
  std::atomic<bool> finishing = false;
  std::thread thread{[this] {
    while (!context->stopped()) {
      const bool last = finishing;
      context->run_for(kLastWorkWait);
      if (last) break;
    }
  }};

  // Once its work is done. Wine can lose the completion of a read whose socket is closed as data arrives, and
  // the context would wait for it for ever, also when it is destroyed: such a context is kept until the
  // process ends.
  void Finish() {
    finishing = true;
    work.reset();
    thread.join();
    if (!context->stopped()) {
      std::fputs("simulator: a loop's work did not end, and its context is kept\n", stderr);
      new std::shared_ptr<asio::io_context>(context);
    }
  }
};

struct LoneSocket {
  asio::io_context context;
  tcp::socket socket{context, tcp::v4()};
};

}  // namespace

class Network::Impl {
 public:
  Impl(const std::string& address, int threads, RequestHandler onRequest)
      : address_(asio::ip::make_address(address)), onRequest_(std::move(onRequest)), loops_(threads) {}

  uint16_t Listen(uint16_t port, AcceptHandler onAccept) {
    onAccept_ = std::move(onAccept);
    // Only a chosen port needs reuse, to come back at once after a stop.
    acceptor_.emplace(*loops_.front().context, tcp::endpoint(address_, port), /*reuse_addr=*/port != 0);
    const uint16_t bound = acceptor_->local_endpoint().port();
    asio::post(*loops_.front().context, [this] { Accept(); });
    return bound;
  }

  ConnectionPtr Dial(const std::string& address, uint16_t port) {
    Loop& loop = NextLoop();
    tcp::socket socket(*loop.context, tcp::endpoint(address_, 0));
    socket.connect({asio::ip::make_address(address), port});
    return Adopt(loop, std::move(socket), nullptr);
  }

  void Stop() {
    std::unique_lock lock(mutex_);
    if (std::exchange(stopped_, true)) return;
    const auto connections = std::move(connections_);
    lock.unlock();

    asio::post(*loops_.front().context, [this] { acceptor_.reset(); });
    for (const auto& weak : connections) {
      if (const auto connection = weak.lock()) connection->Drop();
    }
    // The first loop accepts for the others, so it ends first.
    for (Loop& loop : loops_) loop.Finish();
  }

 private:
  Loop& NextLoop() { return loops_[nextLoop_++ % loops_.size()]; }

  void Accept() {
    if (!acceptor_) return;
    Loop& loop = NextLoop();
    acceptor_->async_accept(*loop.context, [this, &loop](std::error_code error, tcp::socket socket) {
      if (!error) Adopt(loop, std::move(socket), onAccept_);
      Accept();
    });
  }

  ConnectionPtr Adopt(Loop& loop, tcp::socket socket, const AcceptHandler& first) {
    auto connection = std::make_shared<SocketConnection>(loop.context, std::move(socket), onRequest_);
    std::unique_lock lock(mutex_);
    if (stopped_) {
      connection->End();
      return connection;
    }
    if (connections_.size() == connections_.capacity()) {
      std::erase_if(connections_, [](const auto& weak) { return weak.expired(); });
    }
    connections_.push_back(connection);
    connection->Start([connection, first] {
      if (first) first(connection);
    });
    return connection;
  }

  const asio::ip::address address_;
  const RequestHandler onRequest_;
  AcceptHandler onAccept_;
  std::vector<Loop> loops_;
  std::atomic<size_t> nextLoop_ = 0;
  std::optional<tcp::acceptor> acceptor_;

  std::mutex mutex_;
  std::vector<std::weak_ptr<SocketConnection>> connections_;
  bool stopped_ = false;
};

Network::Network(const std::string& address, int threads, RequestHandler onRequest)
    : impl_(std::make_unique<Impl>(address, threads, std::move(onRequest))) {}

Network::~Network() { Stop(); }

uint16_t Network::Listen(uint16_t port, AcceptHandler onAccept) {
  return impl_->Listen(port, std::move(onAccept));
}

ConnectionPtr Network::Dial(const std::string& address, uint16_t port) { return impl_->Dial(address, port); }

void Network::Stop() { impl_->Stop(); }

ClosedPort::ClosedPort() {
  const auto lone = std::make_shared<LoneSocket>();
  lone->socket.bind({asio::ip::address_v4::loopback(), 0});
  port_ = lone->socket.local_endpoint().port();
  socket_ = lone;
}

uint16_t FreePort() {
  std::random_device random;
  std::uniform_int_distribution<uint16_t> ports(10'000, 32'000);
  for (LoneSocket probe;;) {
    const uint16_t port = ports(random);
    std::error_code error;
    probe.socket.bind({tcp::v4(), port}, error);
    if (!error) return port;
  }
}

}  // namespace sim
