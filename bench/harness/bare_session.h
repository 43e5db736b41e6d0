// The library's exchanges with a recorder, done by hand on bare sockets. One thread at a time.
#pragma once

#include <string>

#include "harness/bare_socket.h"

namespace bench {

// A request that holds nothing but its name.
std::string NamedRequest(uint16_t messageId, uint32_t sessionId, const std::string& name);

class BareSession {
 public:
  // Logs in.
  explicit BareSession(uint16_t port);

  std::string Request(uint16_t messageId, const std::string& name) const;
  sim::Packet Ask(std::string_view request) const { return command_.Ask(request); }

  // Each claims a connection of its own and starts the stream that it is to carry.
  BareSocket StartLive(int channel) const;
  BareSocket StartDownload() const;

 private:
  std::string StreamRequest(uint16_t messageId, const char* name, const char* action, int channel) const;

  uint16_t port_;
  BareSocket command_;
  uint32_t sessionId_;
};

}  // namespace bench
