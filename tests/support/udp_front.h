// Lets a simulated recorder be reached over plain UDP: each sender's datagrams go to a TCP connection of its
// own, and what that connection brings comes back in datagrams.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sim {

class UdpFront {
 public:
  // Both ports are on 127.0.0.1.
  explicit UdpFront(uint16_t tcpPort);
  ~UdpFront();

  uint16_t Port() const;

  // To every client that has spoken to the front: from its port, or from another one at its address.
  void SendAsDevice(const std::string& datagram);
  void SendAsStranger(const std::string& datagram);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sim
