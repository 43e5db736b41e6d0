#include "harness/bare_socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <future>
#include <limits>
#include <optional>

#include "harness/require.h"

namespace bench {
namespace {

constexpr size_t kShortPacketLimit = 2048;
constexpr uint64_t kListenerKey = std::numeric_limits<uint64_t>::max();  // no connection's number

sockaddr_in Loopback(uint16_t port) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

size_t ReadMore(const Descriptor& socket, std::span<char> room) {
  const size_t count = socket.Read(room);
  Require(count > 0, "more bytes before the end");
  return count;
}

}  // namespace

Descriptor::Descriptor(int number) : number_(number) { Require(number >= 0, "a descriptor"); }

Descriptor::~Descriptor() {
  if (number_ >= 0) close(number_);
}

size_t Descriptor::Read(std::span<char> room) const {
  const ssize_t count = read(number_, room.data(), room.size());
  Require(count >= 0, "a read to work");
  return count;
}

void Descriptor::Write(std::string_view bytes) const {
  Require(write(number_, bytes.data(), bytes.size()) == std::ssize(bytes), "a write to be taken whole");
}

BareSocket::BareSocket(int number) : Descriptor(number) {
  const int on = 1;
  setsockopt(number, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

BareSocket BareSocket::Connect(uint16_t port) {
  BareSocket made(socket(AF_INET, SOCK_STREAM, 0));
  const sockaddr_in address = Loopback(port);
  Require(connect(made.Number(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0,
          "a connection");
  return made;
}

sim::Packet BareSocket::ReadPacket() const {
  std::array<char, kShortPacketLimit> bytes;
  sim::Packet packet;
  size_t size = 0;
  while (sim::CutPacket({bytes.data(), size}, packet) == 0)
    size += ReadMore(*this, std::span(bytes).subspan(size));
  return packet;
}

sim::Packet BareSocket::Ask(std::string_view request) const {
  Write(request);
  return ReadPacket();
}

BareListener::BareListener() : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address = Loopback(0);
  auto* const generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  Require(bind(socket_.Number(), generic, size) == 0 && listen(socket_.Number(), SOMAXCONN) == 0 &&
              getsockname(socket_.Number(), generic, &size) == 0,
          "a port to listen on");
  port_ = ntohs(address.sin_port);
}

BareSocket BareListener::Accept() const { return BareSocket(accept(socket_.Number(), nullptr, nullptr)); }

void ReceiveBlocking(const BareSocket& socket, uint64_t size) {
  std::vector<char> room(kBareReadSize);
  for (uint64_t received = 0; received < size;) received += ReadMore(socket, room);
}

void ReceiveOverEpoll(const std::vector<BareSocket>& sockets, uint64_t size) {
  const Descriptor epoll(epoll_create1(0));
  std::vector<epoll_event> events(sockets.size());
  for (size_t i = 0; i < sockets.size(); ++i) {
    epoll_event wanted{.events = EPOLLIN, .data = {.u64 = i}};
    epoll_ctl(epoll.Number(), EPOLL_CTL_ADD, sockets[i].Number(), &wanted);
  }
  std::vector<char> room(kBareReadSize);
  for (uint64_t received = 0; received < size * sockets.size();) {
    const int ready = epoll_wait(epoll.Number(), events.data(), static_cast<int>(events.size()), -1);
    for (int i = 0; i < ready; ++i) received += ReadMore(sockets[events[i].data.u64], room);
  }
}

void ReceiveCrowdOverEpoll(const BareListener& listener, size_t connections, const CrowdReader& read) {
  const Descriptor epoll(epoll_create1(0));
  const auto watch = [&](int number, uint64_t key) {
    epoll_event wanted{.events = EPOLLIN, .data = {.u64 = key}};
    Require(epoll_ctl(epoll.Number(), EPOLL_CTL_ADD, number, &wanted) == 0, "a descriptor to watch");
  };
  watch(listener.Number(), kListenerKey);
  std::vector<std::optional<BareSocket>> sockets;  // an ended one is reset, which also ends its watch
  std::vector<epoll_event> events(connections + 1);
  std::vector<char> room(kBareReadSize);
  for (size_t open = 0; sockets.size() < connections || open > 0;) {
    const int ready = epoll_wait(epoll.Number(), events.data(), static_cast<int>(events.size()), -1);
    Require(ready >= 0, "a wait to work");
    for (int i = 0; i < ready; ++i) {
      const uint64_t key = events[i].data.u64;
      if (key == kListenerKey) {
        const int number = sockets.emplace_back(listener.Accept())->Number();
        watch(number, sockets.size() - 1);
        ++open;
      } else if (const size_t count = sockets[key]->Read(room); count == 0) {
        sockets[key].reset();
        --open;
      } else if (!read(key, {room.data(), count})) {
        return;
      }
    }
  }
}

void ReceiveOnAThreadEach(const std::vector<BareSocket>& sockets, uint64_t size) {
  std::vector<std::future<void>> readers;
  for (const BareSocket& socket : sockets) {
    readers.push_back(std::async(std::launch::async, ReceiveBlocking, std::cref(socket), size));
  }
  for (auto& reader : readers) reader.get();
}

}  // namespace bench
