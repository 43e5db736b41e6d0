// A simulated device's end of one P2P connection, for Cloud alone. It belongs to the cloud's thread, and must
// live until that thread has ended.
#pragma once

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <list>
#include <optional>
#include <random>

#include "support/cloud.h"
#include "support/slice_stream.h"
#include "support/udp_port.h"

namespace sim {

class CloudPeer {
 public:
  using Endpoint = UdpPort::Endpoint;
  // Shown each datagram first; true when it has dealt with it.
  using Interceptor = std::function<bool(UdpPort&, const Endpoint&, const Wire&)>;

  struct Setup {
    asio::ip::address address;
    Endpoint server;
    Endpoint proxy;
    Wire request;  // the client's
    uint32_t serial = 0;
    uint16_t tcpPort = 0;
    CloudOptions options;
    Interceptor intercept;
  };

  CloudPeer(asio::io_context& context, Setup setup);

  bool Serves(const Wire& request) const;
  // Sends the device's own request, and registers with the proxy when that is the route.
  void Announce();
  void Send(const Wire& datagram) { port_.Send(destination_, datagram); }
  uint64_t BytesAcknowledged() const { return stream_.BytesAcknowledged(); }
  // The client's socket, whatever the route.
  Endpoint Client() const;

 private:
  void Receive(const Endpoint& sender, const Wire& datagram);
  void Open(const Endpoint& sender);
  void End();
  void Tick();
  // Runs `pass` as the faults have it: never, once or twice, now or later.
  void CrossLink(const std::function<void()>& pass);
  void After(Duration delay, std::function<void()> task);
  void ToRecorder(const std::string& bytes);
  void WriteRecorder();
  void ReadRecorder();

  asio::io_context& context_;
  const Setup setup_;
  const std::string uuid_;
  UdpPort port_;
  Endpoint destination_;
  SliceStream stream_;
  std::minstd_rand random_;
  std::list<asio::steady_timer> timers_;
  uint32_t ticks_ = 0;
  bool open_ = false;
  bool ended_ = false;

  asio::ip::tcp::socket recorder_;
  std::array<char, 32768> chunk_{};
  std::string queued_;
  std::string leaving_;
  bool reading_ = false;
  bool recorderClosed_ = false;
};

}  // namespace sim
