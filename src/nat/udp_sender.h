// The P2P library's UDP sockets and the loop that reads them.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "nat/datagram.h"

namespace TQ_QUARVEL {

// Told what arrives on a socket, on the thread that runs the socket's loop.
class DatagramListener {
 public:
  virtual ~DatagramListener() = default;
  virtual void OnDatagram(const Datagram& datagram, NatTime now) = 0;
  // Follows each run of datagrams that were read together.
  virtual void OnEvent(NatTime /*now*/) {}
};

// One socket on all local addresses, closed when the last owner lets go. Any thread.
class UdpSender : public DatagramSink {
 public:
  // Starts reading; call it once.
  virtual void Listen(std::weak_ptr<DatagramListener> listener) = 0;
};

// Waits on any number of sockets at once. One thread runs it; any thread may open a socket or wake it.
class SocketLoop {
 public:
  SocketLoop();

  // Port 0 takes any free port. Null, after a log line, when the system refuses.
  std::shared_ptr<UdpSender> Open(uint16_t port);
  // Returns after serving one socket, after a wake-up, or when the time is up.
  void RunOnce(std::chrono::milliseconds limit);
  void Wake();

  struct Port;

 private:
  std::shared_ptr<Port> port_;
};

// Up to eight IPv4 addresses of this host, joined with commas; empty when its name does not resolve.
std::string getMyLocalIPList();

}  // namespace TQ_QUARVEL
