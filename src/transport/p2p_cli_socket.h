// The socket of a connection by UUID, carried over UDP by the P2P library. Threads as for ISocketInterface.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "transport/keep_alive.h"
#include "transport/nat_link.h"
#include "transport/session_socket.h"

namespace TQ_QUARVEL {

class CP2pCliSocket final : public SessionSocket {
 public:
  CP2pCliSocket() : SessionSocket(Framing::kPlainOnly) {}
  ~CP2pCliSocket() override { Close(); }

  // Uses only `remote.address`, and seven numbers at `p2pType`. Fails with a NatConnectError.
  int32_t Connect(const Endpoint& local, const Endpoint& remote, Milliseconds timeout,
                  int32_t* p2pType) override;
  void Close() override;
  int32_t Send(ByteView packet) override;

  int32_t SetKeepAlivePacket(ByteView packet, Milliseconds interval, Milliseconds timeout) override {
    return keepAlive_.Set(packet, interval, timeout);
  }
  void HeartbeatTick() override;

  // The P2P library watches for silence itself, and a lost connection stays lost.
  int32_t SetTimeoutCheck(bool /*on*/) override { return kSocketFailed; }
  int32_t SetReconnect(bool /*on*/) override { return kSocketNotAttached; }

 private:
  std::shared_ptr<NatLink> Link() const;

  KeepAlive keepAlive_;
  mutable std::mutex linkMutex_;
  std::shared_ptr<NatLink> link_;
  std::optional<std::stop_source> connecting_;
};

}  // namespace TQ_QUARVEL
