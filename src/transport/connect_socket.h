// One connection that a CTcpSvrSocket accepted, as a session's socket. CTcpSvrSocket::BindConnection attaches
// it; it cannot connect by itself and carries no login. Threads as for ISocketInterface.
#pragma once

#include <memory>
#include <mutex>

#include "transport/keep_alive.h"
#include "transport/session_socket.h"

namespace TQ_QUARVEL {

class CTcpSvrSocket;

class CconnectSocket final : public SessionSocket {
 public:
  CconnectSocket() : SessionSocket(Framing::kPlainOnly) {}
  ~CconnectSocket() override { Close(); }

  // The server of its latest connection, while that server exists.
  std::shared_ptr<CTcpSvrSocket> Owner() const { return GetBinding().owner.lock(); }

  void Close() override;

  // kSocketNotAttached before it is attached, kSocketFailed once the connection is gone.
  int32_t Send(ByteView packet) override;

  // The time-out becomes that of its connection alone, and the server's heartbeat tests it.
  int32_t SetKeepAlivePacket(ByteView packet, Milliseconds interval, Milliseconds timeout) override;
  // The time-out last set, or the default.
  Milliseconds SilenceLimit() const { return keepAlive_.Timeout(); }
  void HeartbeatTick() override;

  int32_t Connect(const Endpoint&, const Endpoint&, Milliseconds, int32_t*) override {
    return kSocketNotAttached;
  }
  int32_t SetTimeoutCheck(bool) override { return kSocketNotAttached; }
  int32_t SetReconnect(bool) override { return kSocketNotAttached; }

 private:
  friend class CTcpSvrSocket;

  struct Binding {
    std::weak_ptr<CTcpSvrSocket> owner;
    uint32_t connId = 0;
  };

  // Returns the binding it had before.
  Binding Attach(Binding binding, std::shared_ptr<PacketInbox> inbox);
  void Detach();
  Binding GetBinding() const;

  mutable std::mutex bindingMutex_;
  Binding binding_;
  KeepAlive keepAlive_;
};

}  // namespace TQ_QUARVEL
