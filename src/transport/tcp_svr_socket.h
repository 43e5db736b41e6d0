// The listening socket of the alarm centre and of the active-registration server. Packets of the connections
// it accepts go to one callback, until a connection is bound to a CconnectSocket: from then on they, and its
// loss, go to that socket's callbacks alone. So nothing reaches a session but through its own connections.
//
// Until its owner settles it as a device's, a connection is a stranger's, and whoever reaches the port can
// open one: strangers get a bounded number of places and short packets only. When every place is taken, a
// newcomer takes the place of the stranger that has held one longest, once that stranger has held it for the
// grace and keeps nothing that the owner wants: no whole packet waits to be handed on, and no socket is
// bound to it (a registration that is queued or being attached). That stranger is closed as the newcomer is
// accepted. So a crowd that has stopped sending holds its places for a grace, not for its silence limit. A
// newcomer for whom there is no place is not accepted, and waits in the system's listen queue until one
// frees or the oldest grace ends: it costs the process nothing there, and what it sends is read once it is
// accepted. A stranger that no newcomer needs keeps its place until its silence limit.
//
// Must be owned by a shared_ptr. Threads, callbacks and lifetime are as for ISocketInterface.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "transport/connect_socket.h"
#include "transport/packet_inbox.h"
#include "transport/tcp_socket.h"
#include "transport/tp_tcp_server.h"

namespace TQ_QUARVEL {

class CTcpSvrSocket final : public CTcpSocket,
                            public PacketSink,
                            public std::enable_shared_from_this<CTcpSvrSocket> {
 public:
  // The places for strangers, so that strangers cannot take the descriptors that the application's own
  // sessions need. Fewer where the process may open fewer than four times as many descriptors.
  static constexpr size_t kMostStrangers = 256;
  // A stranger's packet, header included, is shorter than this: longer than any message that it may send,
  // which are registrations, claims and alarms. A header that announces more closes the connection at once.
  static constexpr size_t kStrangerPacketLimit = 16'384;

  // kMostStrangers, or a quarter of the descriptors that the process may open now if that is less.
  static size_t StrangerPlaces();

  // How long a stranger holds its place for certain: long enough for an honest device to send its first
  // packet, short enough that a burst of strangers who only hold their connections soon gives way.
  static constexpr Milliseconds kStrangerGrace{1000};

  // What the owner's settled connections may take.
  struct Rules {
    // All connections, strangers and settled ones, hold at most this part of the descriptors that the
    // process may open now: one in `descriptorShare`.
    size_t descriptorShare = 1;
    // Whether a settled connection may send packets of any size, or only as short ones as a stranger. If
    // not, no packet changes what may follow it, and a header over the limit is refused as soon as it is
    // read, also behind packets that wait.
    bool settledSendLongPackets = true;
    Clock::duration strangerGrace = kStrangerGrace;
  };

  CTcpSvrSocket() : CTcpSvrSocket(Rules{}) {}
  explicit CTcpSvrSocket(Rules rules) : rules_(rules) {}
  ~CTcpSvrSocket() override { StopListen(); }

  void SetCallBack(ServerPacketCallback onPacket) override;
  int32_t Listen(const Endpoint& local) override;
  void StopListen() override { server_->Stop(); }
  int32_t Send(uint32_t connId, ByteView packet) override;
  void HeartbeatTick() override;

  uint16_t LocalPort() const { return server_->LocalPort(); }

  // At once and unreported.
  void CloseClient(uint32_t connId) { server_->CloseClient(connId); }

  // Known from the accept until the connection's last packet has been delivered; otherwise empty.
  std::string PeerAddress(uint32_t connId) const;

  // Attaches the socket to the connection, and closes the one it had before. False, and nothing changes, when
  // the connection is gone or bound already. Its packets then wait until the socket's callbacks are set.
  bool BindConnection(const std::shared_ptr<CconnectSocket>& socket, uint32_t connId);

  // The connection is a device's from now on: it leaves the strangers' places, and under the rules may send
  // packets of any size.
  void Settle(uint32_t connId);

  // Takes the connection back from its socket and leaves it open as a stranger's: its packets go to the
  // callback again, and its silence limit is the default again.
  void UnbindConnection(uint32_t connId);

  // The silence limit of this connection alone; none while it waits for us (TPTCPServer::SetTimeout).
  void SetTimeout(uint32_t connId, std::optional<Milliseconds> timeout) {
    server_->SetTimeout(connId, timeout);
  }

 private:
  struct Client {
    std::string peerAddress;
    std::shared_ptr<PacketInbox> inbox;
    bool bound = false;
    bool stranger = true;
    std::weak_ptr<CconnectSocket> socket;
  };

  // The connections that the places are counted of. Apart from the socket, so that the acceptor's check for
  // room never holds the socket itself, whose end would close the acceptor inside its own check. Its lock
  // comes after the socket's.
  class Occupancy {
   public:
    std::atomic<size_t> strangers = 0;
    std::atomic<size_t> connections = 0;
    // Since Check found every place taken and no time at which one frees: a stranger whose grace is over
    // and whose packets have been handed on may yield now, and then says so.
    std::atomic<bool> stuck = false;

    struct Stranger {
      Clock::time_point since;
      std::shared_ptr<PacketInbox> inbox;
    };

    Room Check(const Rules& rules);
    // Whether this stranger would yield its place now.
    bool YieldsNow(uint32_t connId, const Rules& rules);
    // A stranger that no socket is bound to may yield its place, counting its grace from now.
    void MayYield(uint32_t connId, std::shared_ptr<PacketInbox> inbox);
    void MayNotYield(uint32_t connId);
    // The stranger that yields its place to a newcomer now, if any: it may not yield again unless it is put
    // back.
    std::optional<std::pair<uint32_t, Stranger>> TakeYielding(const Rules& rules);
    void PutBack(uint32_t connId, Stranger stranger);

   private:
    // Under the lock: whether it yields now; if it will once its grace is over, that time.
    bool Yields(const Stranger& stranger, const Rules& rules, Clock::time_point now,
                std::optional<Clock::time_point>& later) const;

    std::mutex mutex_;
    std::unordered_map<uint32_t, Stranger> candidates_;
  };

  std::shared_ptr<ITPListener> OnAccept(uint32_t connId, const Endpoint& peer);
  bool OnFrame(uint32_t connId, const Frame& frame) override;
  bool OnLoss(uint32_t connId) override;
  void OnClosed(uint32_t connId) override;
  void OnDrained(uint32_t connId) override;
  PacketVerdict Deliver(uint32_t connId, const Frame& frame);
  // Closes a stranger that yields its place to the newcomer.
  void MakePlace();
  // Under the lock. True when it changed.
  bool SetStranger(uint32_t connId, Client& client, bool stranger);

  const Rules rules_;
  const std::shared_ptr<TPTCPServer> server_ = std::make_shared<TPTCPServer>();
  mutable std::mutex mutex_;
  std::shared_ptr<const ServerPacketCallback> onPacket_;
  std::unordered_map<uint32_t, Client> clients_;
  // Of the clients, changed under the lock.
  const std::shared_ptr<Occupancy> occupancy_ = std::make_shared<Occupancy>();
  std::unordered_set<uint32_t> deferredCloses_;
};

}  // namespace TQ_QUARVEL
