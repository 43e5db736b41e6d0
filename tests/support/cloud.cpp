/*
 * Plays the servers of a P2P cloud on UDP ports of one 127.x block and starts a CloudPeer for each
 * new connection to a simulated device. One thread runs the ports and peers. A datagram goes first
 * to Intercept, which lists it and runs a test's handler, and without a handler to Serve; the
 * proxy port passes on what is not a proxy request. Public methods that touch the servers' maps or
 * the peers go through Run, so these need no lock, while the list of received datagrams is read
 * directly.
 */
#include "support/cloud.h"

#include <asio/post.hpp>
#include <future>
#include <map>
#include <sstream>
#include <thread>

#include "support/cloud_peer.h"

namespace sim {
namespace {

using Endpoint = UdpPort::Endpoint;
using Identity = std::pair<std::string, uint32_t>;  // a connection's UUID and serial number

// The last part of each role's address.
enum Host { kNatServer = 1, kSecondTestServer, kProxy, kDevices, kAddressServer, kStranger };

constexpr uint16_t kServerPort = 8765;
constexpr uint32_t kFirstPeerSerial = 7000;

}  // namespace

class Cloud::Impl {
 public:
  // Throws std::system_error when another cloud has the block.
  Impl(const CloudOptions& options, std::string block) : options_(options), block_(std::move(block)) {
    // The client has to find a symmetric NAT on this route, so a clientNat given in the options is
    // overridden.
    if (options_.route == Route::kProxy) options_.clientNat = Nat::kSymmetric;
    serverAddress = AddressOf(kNatServer);
    server_ = &Open(kNatServer, kServerPort);
    Open(kNatServer, 8777);
    Open(kNatServer, 10001);
    otherPort_ = &Open(kNatServer, 10002);
    otherServer_ = &Open(kSecondTestServer, kServerPort);
    Open(kAddressServer, 7999);
    proxy_ = &Open(kProxy, 0);
    stranger_ = &Open(kStranger, 0);
    // Started last: the callbacks use the pointers set above, and when a bind fails there is no
    // running thread to join.
    thread_ = std::thread([this] { context_.run(); });
  }

  ~Impl() {
    // The thread must have ended before the members go, as its callbacks use them.
    context_.stop();
    thread_.join();
  }

  std::string AddressOf(Host host) const { return block_ + std::to_string(host); }

  // Runs the task on the cloud's thread and waits for it.
  void Run(const std::function<void()>& task) {
    // The packaged task carries an exception, such as the one for an unknown peer, back to the
    // caller. On the cloud's own thread this would wait forever, as the task could not start until
    // the caller returned.
    std::packaged_task<void()> packaged(task);
    const auto done = packaged.get_future().share();
    asio::post(context_, std::move(packaged));
    done.get();
  }

  void SendAsStranger(const Wire& datagram, size_t nth) { stranger_->Send(Peer(nth).Client(), datagram); }
  // The count starts from 1; 0 wraps round to a huge index, and at() throws for it as for a peer
  // that does not exist yet.
  CloudPeer& Peer(size_t nth) { return *peers_.at(nth - 1); }

  std::string serverAddress;
  std::map<std::string, uint16_t> simulatedDevices;
  std::map<uint32_t, Handler> handlers;
  Collector<CloudRequest> received;

 private:
  UdpPort& Open(Host host, uint16_t port) {
    return ports_.emplace_back(context_, Endpoint(asio::ip::make_address(AddressOf(host)), port),
                               [this](UdpPort& at, const Endpoint& sender, const Wire& datagram) {
                                 // What is relayed is neither listed nor shown to handlers at the
                                 // proxy.
                                 if (&at == proxy_ && datagram.Word() != kProxyRequest) {
                                   Relay(sender, datagram);
                                 } else if (!Intercept(at, sender, datagram)) {
                                   Serve(at, sender, datagram);
                                 }
                               });
  }

  bool Intercept(UdpPort& at, const Endpoint& sender, const Wire& datagram) {
    // What the simulated devices say to the servers is the cloud's own business.
    if (sender.address() == devicesAddress_) return false;
    const auto handler = handlers.find(datagram.Word());
    const bool scripted = handler != handlers.end() && handler->second;
    if (!scripted && datagram.Word() == kPeerData) return false;

    CloudRequest request{datagram, at.Local().address().to_string(), at.Local().port(), sender.port()};
    // Added before the reply functions are set, so a listed request has none, and before the
    // handler runs.
    if (datagram.Word() != kPeerData) received.Add(request);
    request.reply = [&](const Wire& answer) { at.Send(sender, answer); };
    request.replyAsStranger = [&](const Wire& answer) { stranger_->Send(sender, answer); };
    if (scripted) handler->second(request);
    return scripted;
  }

  void Serve(UdpPort& at, const Endpoint& sender, const Wire& request) {
    const auto reply = [&](const Wire& answer) { at.Send(sender, answer); };
    switch (request.Word()) {
      case kAddressRequest: return reply(Wire::Of(kAddressAnswer, 24).PutText(4, AddressOf(kNatServer)));
      case kServerListRequest:
        return reply(Wire::Of(kServerListAnswer, 48)
                         .Put(4, 2)
                         .PutText(8, AddressOf(kNatServer))
                         .PutText(28, AddressOf(kSecondTestServer)));
      case kWanIpRequest: {
        // A symmetric NAT uses another port for another destination. XOR with true flips the
        // lowest bit, so a client at port 50000 hears 50000 from the first server and 50001 from
        // the second.
        const bool remapped = options_.clientNat == Nat::kSymmetric && &at == otherServer_;
        return reply(Wire::Of(kWanIpAnswer)
                         .PutText(4, sender.address().to_string())
                         .Put(20, sender.port() ^ remapped));
      }
      case kConeTestRequest:
        // Sent from the second server's address, which only a full cone lets through; for the
        // other NATs the client gets silence.
        if (options_.clientNat == Nat::kFullCone) otherServer_->Send(sender, Wire::Of(kConeTestAnswer));
        return;
      case kPortTestRequest:
        if (options_.clientNat != Nat::kPortRestricted) otherPort_->Send(sender, Wire::Of(kPortTestAnswer));
        return;
      case kRegisterRequest:
        registeredDevices_[request.Text(4, 100)] = sender;
        return reply(Wire::Of(kRegisterAnswer));
      case kCheckUuidRequest: {
        std::istringstream list(request.Text(4, request.bytes.size()));
        for (std::string uuid; std::getline(list, uuid, ',');) reply(Whereabouts(uuid));
        return;
      }
      case kOutNetRequest:
        return reply(Wire::Of(kOutNetAnswer, 148)
                         .PutText(4, request.Text(4, 100))
                         .Put(104, IsOnline(request.Text(4, 100)))
                         .PutText(108, AddressOf(kDevices)));
      case kConnectRequest: return Introduce(sender, request);
      case kProxyRequest:
        // The sender is stored under its own UUID and serial number, and beside it the identity of
        // its partner, so Relay can find the way once both ends have registered.
        proxied_[{request.Text(4, 100), request.Number(104)}] = sender;
        partners_[sender] = {request.Text(108, 100), request.Number(208)};
        return reply(Wire::Of(kProxyAnswer));
      default: return;
    }
  }

  bool IsOnline(const std::string& uuid) const {
    return simulatedDevices.contains(uuid) || registeredDevices_.contains(uuid);
  }

  Wire Whereabouts(const std::string& uuid) const {
    const Nat deviceNat = options_.route == Route::kProxy ? Nat::kSymmetric : Nat::kFullCone;
    return Wire::Of(kCheckUuidAnswer, 140)
        .Put(4, IsOnline(uuid) ? 1 : static_cast<uint32_t>(-3))
        .PutText(8, uuid)
        .PutText(108, AddressOf(kNatServer))
        .Put(128, kServerPort)
        .Put(132, static_cast<uint32_t>(deviceNat));
  }

  // Takes the request by value, as it is rewritten before it is passed on. A request from client A
  // with serial 5 is remembered and makes peer 7000 announce itself; that peer's request names A
  // and 5, finds the entry and is sent to A.
  void Introduce(const Endpoint& sender, Wire request) {
    const std::string target = request.Text(108, 96);
    const auto caller = callers_.find({target, request.Number(328)});
    callers_[{request.Text(8, 100), request.Number(4)}] = sender;
    const bool reachable = caller != callers_.end() || IsOnline(target);
    server_->Send(sender, Wire::Of(kConnectAnswer).Put(4, request.Number(4)).Put(8, reachable));

    // The 100 zeros clear offsets 228 to 327 and leave the serial number at 328 as it was.
    request.Put(204, kLinkWord)
        .PutText(228, std::string(100, '\0'))  // the host's own addresses need not be loopback ones
        .PutText(332, AddressOf(kProxy))
        .Put(348, proxy_->Local().port());
    // An earlier caller comes first, since a peer's request must reach the client that it answers;
    // then a registered device, and only then a simulated one with the same UUID.
    if (caller != callers_.end()) {
      server_->Send(caller->second, request);
    } else if (registeredDevices_.contains(target)) {
      server_->Send(registeredDevices_[target], request);
    } else if (reachable) {
      PeerFor(request, simulatedDevices[target]).Announce();
    }
  }

  CloudPeer& PeerFor(const Wire& request, uint16_t tcpPort) {
    // A repeated request finds its peer again, so a resend creates no second connection.
    for (const auto& peer : peers_) {
      if (peer->Serves(request)) return *peer;
    }
    return *peers_.emplace_back(std::make_unique<CloudPeer>(
        context_, CloudPeer::Setup{devicesAddress_, server_->Local(), proxy_->Local(), request,
                                   kFirstPeerSerial + static_cast<uint32_t>(peers_.size()), tcpPort, options_,
                                   std::bind_front(&Impl::Intercept, this)}));
  }

  void Relay(const Endpoint& sender, const Wire& datagram) {
    // An unregistered sender gets an empty partner here, and without a registered partner the
    // datagram is dropped.
    const auto partner = proxied_.find(partners_[sender]);
    if (partner != proxied_.end()) proxy_->Send(partner->second, datagram);
  }

  CloudOptions options_;
  const std::string block_;
  // Must stay below block_, which its initialiser reads.
  const asio::ip::address devicesAddress_ = asio::ip::make_address(AddressOf(kDevices));
  asio::io_context context_;
  // A list, so that the pointers kept to earlier ports stay valid as more are opened.
  std::list<UdpPort> ports_;
  UdpPort* server_ = nullptr;
  UdpPort* otherPort_ = nullptr;
  UdpPort* otherServer_ = nullptr;
  UdpPort* proxy_ = nullptr;
  UdpPort* stranger_ = nullptr;

  std::map<std::string, Endpoint> registeredDevices_;
  std::map<Identity, Endpoint> callers_;
  std::map<Identity, Endpoint> proxied_;
  std::map<Endpoint, Identity> partners_;
  std::vector<std::unique_ptr<CloudPeer>> peers_;
  std::thread thread_;
};

Cloud::Cloud(CloudOptions options) {
  std::random_device random;
  // Another cloud may have the block. And a plain UDP client, of any test that runs meanwhile, binds every
  // address from port 10001 up, which takes the NAT test's ports in all blocks until that client closes.
  const bool opened = Eventually([&] {
    // The second number runs from 64 to 191, which keeps clear of 127.0.0.x, and the third from 0
    // to 255; a failed bind draws a new block.
    const std::string block =
        "127." + std::to_string(64 + random() % 128) + "." + std::to_string(random() % 256);
    try {
      impl_ = std::make_unique<Impl>(options, block + ".");
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  });
  if (!opened) throw TimedOut("the cloud's ports");
}

Cloud::~Cloud() = default;

const char* Cloud::Address() const { return impl_->serverAddress.c_str(); }
std::string Cloud::AddressServer() const { return impl_->AddressOf(kAddressServer); }
std::string Cloud::DeviceAddress() const { return impl_->AddressOf(kDevices); }

void Cloud::AddDevice(const std::string& uuid, uint16_t tcpPort) {
  impl_->Run([&] { impl_->simulatedDevices[uuid] = tcpPort; });
}

void Cloud::On(CloudWord word, Handler handler) {
  impl_->Run([&] { impl_->handlers[word] = std::move(handler); });
}

std::vector<CloudRequest> Cloud::Received() const { return impl_->received.Items(); }

std::vector<CloudRequest> Cloud::Received(CloudWord word) const {
  std::vector<CloudRequest> requests = Received();
  std::erase_if(requests, [word](const CloudRequest& request) { return request.Word() != word; });
  return requests;
}

CloudRequest Cloud::WaitFor(CloudWord word, size_t nth) const {
  return impl_->received.WaitFor([word](const CloudRequest& request) { return request.Word() == word; }, nth,
                                 "a datagram with the word " + std::to_string(word));
}

uint64_t Cloud::BytesAcknowledged(size_t nth) const {
  uint64_t bytes = 0;
  impl_->Run([&] { bytes = impl_->Peer(nth).BytesAcknowledged(); });
  return bytes;
}

void Cloud::SendAsPeer(const Wire& datagram, size_t nth) {
  impl_->Run([&] { impl_->Peer(nth).Send(datagram); });
}

void Cloud::SendAsStranger(const Wire& datagram, size_t nth) {
  impl_->Run([&] { impl_->SendAsStranger(datagram, nth); });
}

}  // namespace sim
