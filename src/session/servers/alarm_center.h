// The server to which devices push alarms without a session. It calls the application on the delivery thread.
#pragma once

#include "runtime/handles.h"
#include "session/servers/net_server.h"

namespace TQ_QUARVEL {

class CAlarmCenterSvr final : public CNetServer {
 public:
  using CNetServer::CNetServer;

 private:
  PacketVerdict OnPacket(uint32_t connId, const Packet& packet) override;
  void OnAlarm(ByteView body);

  const int32_t serverId_ = NextHandle();
};

}  // namespace TQ_QUARVEL
