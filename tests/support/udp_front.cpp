/*
 * Relays between UDP clients and a TCP server on the loopback address, with one TCP connection for
 * each client endpoint. Forward connects at a client's first datagram and writes the payloads;
 * Return reads in a loop and sends each chunk back as a datagram. The bridges are touched only on
 * the thread that Impl starts, so SendToClients posts its work there and waits for it.
 */
#include "support/udp_front.h"

#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <future>
#include <map>
#include <thread>

#include "support/udp_port.h"

namespace sim {

struct UdpFront::Impl {
  struct Bridge {
    explicit Bridge(asio::io_context& owner) : socket(owner) {}
    asio::ip::tcp::socket socket;
    std::array<char, 1400> chunk{};
  };

  explicit Impl(uint16_t port) : tcpPort(port) {}

  void Forward(const UdpPort::Endpoint& client, const Wire& datagram) {
    // A std::map does not move its entries, so the Bridge reference that Return holds stays valid
    // as clients are added.
    const auto [entry, isNew] = bridges.try_emplace(client, context);
    asio::error_code ignored;
    if (isNew) {
      entry->second.socket.connect({asio::ip::address_v4::loopback(), tcpPort}, ignored);
      Return(client, entry->second);
    }
    asio::write(entry->second.socket, asio::buffer(datagram.bytes), ignored);
  }

  void Return(const UdpPort::Endpoint& client, Bridge& bridge) {
    bridge.socket.async_read_some(asio::buffer(bridge.chunk),
                                  [this, client, &bridge](asio::error_code error, size_t size) {
                                    if (error) return;
                                    front.Send(client, {std::string(bridge.chunk.data(), size)});
                                    Return(client, bridge);
                                  });
  }

  // On the front's thread, which owns the bridges.
  void SendToClients(UdpPort& from, const std::string& datagram) {
    // The task refers to this call's arguments, which the wait below keeps alive. Called on the
    // front's own thread, that wait would never end.
    std::packaged_task<void()> task([&] {
      for (const auto& [client, bridge] : bridges) from.Send(client, {datagram});
    });
    const auto sent = task.get_future();
    asio::post(context, std::move(task));
    sent.wait();
  }

  const uint16_t tcpPort;
  asio::io_context context;
  UdpPort front{
      context,
      {asio::ip::address_v4::loopback(), 0},
      [this](UdpPort&, const UdpPort::Endpoint& client, const Wire& datagram) { Forward(client, datagram); }};
  UdpPort stranger{context, {asio::ip::address_v4::loopback(), 0}, [](auto&&...) {}};
  std::map<UdpPort::Endpoint, Bridge> bridges;
  // Declared last, as the thread starts at once and uses the members above. The receives begun by
  // the two ports keep run from returning for lack of work.
  std::thread thread{[this] { context.run(); }};
};

UdpFront::UdpFront(uint16_t tcpPort) : impl_(std::make_unique<Impl>(tcpPort)) {}

UdpFront::~UdpFront() {
  impl_->context.stop();
  // The thread has to end before impl_ destroys the ports and bridges that its handlers use.
  impl_->thread.join();
}

uint16_t UdpFront::Port() const { return impl_->front.Local().port(); }

void UdpFront::SendAsDevice(const std::string& datagram) { impl_->SendToClients(impl_->front, datagram); }

void UdpFront::SendAsStranger(const std::string& datagram) {
  impl_->SendToClients(impl_->stranger, datagram);
}

}  // namespace sim
