// The server to which devices push alarms without a session. It calls the application on the delivery thread.
//
// A connection that has sent a whole alarm is a device's: it no longer takes a stranger's place, so a site of
// any number of devices loses no alarm. What bounds devices is what bounds every connection here: packets as
// short as a stranger's, the silence limit, and half of the descriptors that the process may open, for all of
// the centre's connections together; the other half stays the host's. A newcomer for whom there is no place
// takes that of a stranger whose grace is over and that keeps nothing (CTcpSvrSocket), or waits in the
// system's listen queue until one frees. No packet changes what may follow it here, so a header that
// announces too much is refused in the read that brings it, also behind alarms that wait.
#pragma once

#include "runtime/handles.h"
#include "session/servers/net_server.h"

namespace TQ_QUARVEL {

class CAlarmCenterSvr final : public CNetServer {
 public:
  static constexpr size_t kDescriptorShare = 2;  // one half

  explicit CAlarmCenterSvr(UserCallback<VELTRA_MessageCallback> callback)
      : CNetServer(callback, {.descriptorShare = kDescriptorShare, .settledSendLongPackets = false}) {}

 private:
  PacketVerdict OnPacket(uint32_t connId, const Packet& packet) override;
  // False when the body is no whole alarm.
  bool OnAlarm(ByteView body);

  const int32_t serverId_ = NextHandle();
};

}  // namespace TQ_QUARVEL
