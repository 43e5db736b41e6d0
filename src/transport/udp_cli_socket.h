// A plain UDP connection to a device: one datagram for each packet sent. Threads as for ISocketInterface.
#pragma once

#include "transport/session_socket.h"
#include "transport/tp_clients.h"

namespace TQ_QUARVEL {

class CUdpCliSocket final : public SessionSocket {
 public:
  CUdpCliSocket() : SessionSocket(Framing::kPlainOnly), client_([this] { return NewInbox(); }) {}

  int32_t Connect(const Endpoint& local, const Endpoint& remote, Milliseconds /*timeout*/,
                  int32_t* /*p2pType*/) override {
    return client_.OpenFrom(local, remote);
  }

  void Close() override { client_.Close(); }

  int32_t Send(ByteView packet) override { return client_.Send(packet); }

  int32_t SetKeepAlivePacket(ByteView packet, Milliseconds interval, Milliseconds timeout) override {
    return client_.SetKeepAlive(packet, interval, timeout);
  }

  int32_t SetTimeoutCheck(bool on) override {
    client_.SetTimeoutCheck(on);
    return kSocketOk;
  }

  int32_t SetReconnect(bool /*on*/) override { return kSocketNotAttached; }

  void HeartbeatTick() override { client_.CheckTimeout(); }

 private:
  TPUDPClient client_;
};

}  // namespace TQ_QUARVEL
