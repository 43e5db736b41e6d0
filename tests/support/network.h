// The sockets and threads under a simulated device: a few threads serve any number of connections.
// Any thread may call it, but Stop and the destructor not from a handler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "support/connection.h"

namespace sim {

class Network {
 public:
  using RequestHandler = std::function<void(const Request&)>;
  using AcceptHandler = std::function<void(const ConnectionPtr&)>;

  // Listens on and dials from `address`.
  Network(const std::string& address, int threads, RequestHandler onRequest);
  ~Network();

  // Call once. Returns the port, a free one when given 0. Both throw std::system_error.
  uint16_t Listen(uint16_t port, AcceptHandler onAccept);
  ConnectionPtr Dial(const std::string& address, uint16_t port);

  void Stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// A loopback TCP port that refuses connections, and that no other test gets while this object lives.
class ClosedPort {
 public:
  ClosedPort();
  uint16_t Port() const { return port_; }

 private:
  std::shared_ptr<void> socket_;
  uint16_t port_;
};

// A TCP port that was free a moment ago, for a server that must be told its port. It lies below the ports
// that the system hands out, so no outgoing connection takes it in between.
uint16_t FreePort();

}  // namespace sim
