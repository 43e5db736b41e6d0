// What the library is compared with: plain blocking TCP sockets on loopback. One thread at a time for each.
// Every failure throws.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/packet.h"

namespace bench {

// What a baseline asks the system for at a time.
inline constexpr size_t kBareReadSize = size_t{256} * 1024;

class Descriptor {
 public:
  explicit Descriptor(int number);
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  ~Descriptor();

  int Number() const { return number_; }

  // What has come, once there is something; 0 at the end.
  size_t Read(std::span<char> room) const;
  void Write(std::string_view bytes) const;

 private:
  int number_;
};

class BareSocket : public Descriptor {
 public:
  explicit BareSocket(int number);
  static BareSocket Connect(uint16_t port);

  // The next packet, which must be short and have nothing behind it.
  sim::Packet ReadPacket() const;
  sim::Packet Ask(std::string_view request) const;
};

class BareListener {
 public:
  BareListener();

  uint16_t Port() const { return port_; }
  int Number() const { return socket_.Number(); }
  BareSocket Accept() const;

 private:
  Descriptor socket_;
  uint16_t port_ = 0;
};

// These only count bytes: they cut no packets. Each returns when every socket has given `size` of them.
void ReceiveBlocking(const BareSocket& socket, uint64_t size);
void ReceiveOverEpoll(const std::vector<BareSocket>& sockets, uint64_t size);
void ReceiveOnAThreadEach(const std::vector<BareSocket>& sockets, uint64_t size);

// Gets each read of a crowd's connection, which is numbered from 0 in the order of acceptance, and returns
// whether to go on.
using CrowdReader = std::function<bool(size_t connection, std::string_view bytes)>;
// Accepts `connections` at `listener` and reads all of them over one epoll as they come. Returns once every
// one has been accepted and has ended, or as soon as `read` returns false.
void ReceiveCrowdOverEpoll(const BareListener& listener, size_t connections, const CrowdReader& read);

}  // namespace bench
