#include "session/servers/net_server.h"

namespace TQ_QUARVEL {

bool CNetServer::Start(uint16_t port) {
  socket_->SetCallBack([self = weak_from_this()](uint32_t connId, const Packet& packet) {
    const auto server = self.lock();
    return server ? server->OnPacket(connId, packet) : PacketVerdict::kTaken;
  });
  return socket_->Listen({.port = port}) == kSocketOk;
}

void CNetServer::Stop() {
  gate_.Shut();
  socket_->StopListen();
}

void CNetServer::Report(int32_t id, ByteView record) {
  if (!callback_.function) return;
  gate_.Pass([&] {
    callback_.function(id, record.data(), static_cast<uint32_t>(record.size()), callback_.user,
                       VELTRA_MESSAGE_KIND);
  });
}

}  // namespace TQ_QUARVEL
