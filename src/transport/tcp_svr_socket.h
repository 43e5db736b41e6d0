// The listening socket of the alarm centre and of the active-registration server. Packets of the connections
// it accepts go to one callback, until a connection is bound to a CconnectSocket: from then on they, and its
// loss, go to that socket's callbacks alone. So nothing reaches a session but through its own connections.
//
// Must be owned by a shared_ptr. Threads, callbacks and lifetime are as for ISocketInterface.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "transport/connect_socket.h"
#include "transport/packet_inbox.h"
#include "transport/tcp_socket.h"
#include "transport/tp_tcp_server.h"

namespace TQ_QUARVEL {

class CTcpSvrSocket final : public CTcpSocket,
                            public PacketSink,
                            public std::enable_shared_from_this<CTcpSvrSocket> {
 public:
  // Connections that have not sent a whole packet yet. Beyond them, newcomers are refused at once, so that
  // strangers who never speak cannot take the process's descriptors.
  static constexpr size_t kMostUnheard = 256;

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

  // Takes the connection back from its socket and leaves it open: its packets go to the callback again.
  void UnbindConnection(uint32_t connId);

  // The silence limit of all its connections, also of those that have never spoken.
  void SetTimeout(Milliseconds timeout) { server_->SetTimeout(timeout); }

 private:
  struct Client {
    std::string peerAddress;
    std::shared_ptr<PacketInbox> inbox;
    bool bound = false;
    bool heard = false;  // it has sent a whole packet
    std::weak_ptr<CconnectSocket> socket;
  };

  std::shared_ptr<ITPListener> OnAccept(uint32_t connId, const Endpoint& peer);
  bool OnFrame(uint32_t connId, const Frame& frame) override;
  bool OnLoss(uint32_t connId) override;
  void OnClosed(uint32_t connId) override;
  PacketVerdict Deliver(uint32_t connId, const Frame& frame);
  // Takes the client off the unheard ones, once. Under the lock.
  void LeaveUnheard(Client& client);

  const std::shared_ptr<TPTCPServer> server_ = std::make_shared<TPTCPServer>();
  mutable std::mutex mutex_;
  std::shared_ptr<const ServerPacketCallback> onPacket_;
  std::unordered_map<uint32_t, Client> clients_;
  size_t unheard_ = 0;  // of the clients
  std::unordered_set<uint32_t> deferredCloses_;
};

}  // namespace TQ_QUARVEL
