// A listening socket as a server drives it: whole packets in and out, by connection id. Threads, callbacks
// and lifetime are as for ISocketInterface.
#pragma once

#include <cstdint>
#include <functional>

#include "transport/socket_interface.h"

namespace TQ_QUARVEL {

using ServerPacketCallback = std::function<PacketVerdict(uint32_t connId, const Packet& packet)>;

class CTcpSocket {
 public:
  virtual ~CTcpSocket() = default;

  // Without one, packets are dropped: set it before listening.
  virtual void SetCallBack(ServerPacketCallback onPacket) = 0;

  // kSocketOk or kSocketFailed.
  virtual int32_t Listen(const Endpoint& local) = 0;

  // Closes every connection too, and reports none of them. The port is free at once.
  virtual void StopListen() = 0;

  // kSocketOk or kSocketFailed. What the system takes at once, such as a short reply, survives a close.
  virtual int32_t Send(uint32_t connId, ByteView packet) = 0;

  // To be called about once a second: ends the connections whose packet was answered with kClose, and every
  // one that has timed out. A socket bound to one of them reports the loss.
  virtual void HeartbeatTick() = 0;
};

}  // namespace TQ_QUARVEL
