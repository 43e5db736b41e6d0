// What the two listening servers share: the socket, and the way to the application's callback.
// Must be owned by a shared_ptr. Start and Stop are called once each, from any thread.
#pragma once

#include <cstdint>
#include <memory>

#include "quarvel/session.h"
#include "runtime/callback_gate.h"
#include "runtime/user_callback.h"
#include "transport/tcp_svr_socket.h"

namespace TQ_QUARVEL {

class CNetServer : public std::enable_shared_from_this<CNetServer> {
 public:
  CNetServer(UserCallback<VELTRA_MessageCallback> callback, CTcpSvrSocket::Rules rules)
      : callback_(callback), socket_(std::make_shared<CTcpSvrSocket>(rules)) {}
  virtual ~CNetServer() = default;

  virtual bool Start(uint16_t port);
  // Frees the port. Outside a callback, no callback is running when it returns.
  virtual void Stop();

  // About once a second: closes the connections that are refused or silent.
  void HeartbeatTick() { socket_->HeartbeatTick(); }

 protected:
  // A packet of a connection that belongs to no session, on the delivery thread.
  virtual PacketVerdict OnPacket(uint32_t connId, const Packet& packet) = 0;

  // Calls the application, unless the server has been stopped.
  void Report(int32_t id, ByteView record);

  CTcpSvrSocket& Socket() const { return *socket_; }

 private:
  const UserCallback<VELTRA_MessageCallback> callback_;
  const std::shared_ptr<CTcpSvrSocket> socket_;
  CallbackGate gate_;
};

}  // namespace TQ_QUARVEL
