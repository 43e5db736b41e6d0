// A simulated cloud on real loopback sockets: address server, NAT server with its test ports, proxy, and
// devices whose P2P connections lead to a TCP port, such as a simulated recorder's. Any thread may call it.
//
//   sim::Recorder recorder;
//   sim::Cloud cloud({.route = sim::Route::kProxy});
//   cloud.AddDevice("0123456789abcdef", recorder.Port());
//   VELTRA_UserData(0, cloud.Address());
//
// The servers' ports are fixed, so every cloud takes a block of 127.x addresses of its own. It tells nobody
// of an address outside 127.x, so nothing that talks to it is led off this machine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/cloud_wire.h"
#include "support/waiting.h"

namespace sim {

inline constexpr uint32_t kLinkWord = 0x4B2A3485;  // given to every connection

// As the client's test should find it, and as the wire numbers it.
enum class Nat { kSymmetric = 0, kFullCone = 1, kAddressRestricted = 2, kPortRestricted = 3 };

enum class Route {
  kDirect,
  kProxy,  // both ends are behind symmetric NATs, so no hole is tried
};

// What happens to a peer's data datagrams, in each direction.
struct LinkFaults {
  double loss = 0;
  double duplication = 0;
  double reordering = 0;  // held up while later ones pass
  Duration latency{};
  uint32_t seed = 1;
};

struct CloudOptions {
  Route route = Route::kDirect;
  Nat clientNat = Nat::kFullCone;  // of the direct route
  LinkFaults faults;
};

// A datagram that reached a server or a peer.
struct CloudRequest : Wire {
  std::string address;  // where it arrived
  uint16_t port = 0;
  uint16_t senderPort = 0;
  // Only inside a handler: answer from where it arrived, or from an address that nobody asked.
  std::function<void(const Wire&)> reply;
  std::function<void(const Wire&)> replyAsStranger;
};

class Cloud {
 public:
  using Handler = std::function<void(const CloudRequest&)>;
  // In place of a TCP port: the device sends back what it gets.
  static constexpr uint16_t kEcho = 0;

  explicit Cloud(CloudOptions options = {});
  ~Cloud();

  const char* Address() const;  // the NAT server's
  std::string AddressServer() const;
  std::string DeviceAddress() const;

  // Each connection to the device dials 127.0.0.1 at `tcpPort`. A UUID never added is offline.
  void AddDevice(const std::string& uuid, uint16_t tcpPort);

  // Replaces the handling of one message; an empty handler brings the default back. Handlers run on the
  // cloud's thread and must not call it.
  void On(CloudWord word, Handler handler);
  void Ignore(CloudWord word) {
    On(word, [](const CloudRequest&) {});
  }

  // Data datagrams are not listed. The wait throws TimedOut.
  std::vector<CloudRequest> Received() const;  // in the order in which they arrived
  std::vector<CloudRequest> Received(CloudWord word) const;
  CloudRequest WaitFor(CloudWord word, size_t nth = 1) const;

  // How much of what the devices' `nth` connection (from 1) has sent the client has acknowledged.
  uint64_t BytesAcknowledged(size_t nth = 1) const;

  // Sends a datagram to the client of that connection, as its peer or as a stranger.
  void SendAsPeer(const Wire& datagram, size_t nth = 1);
  void SendAsStranger(const Wire& datagram, size_t nth = 1);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sim
