#include "transport/nat_link.h"

#include <algorithm>
#include <utility>

#include "nat/qz_nat.h"
#include "transport/endpoint.h"

namespace TQ_QUARVEL {

bool NatLink::IsOpen() const {
  const std::lock_guard lock(mutex_);
  return connId_ != kNoConnection;
}

int32_t NatLink::Send(ByteView packet) {
  if (packet.empty()) return kSocketFailed;
  const std::lock_guard lock(mutex_);
  if (connId_ == kNoConnection) return kSocketNotConnected;
  if (sendQueue_.Full()) return kSocketQueueFull;
  sendQueue_.Push(packet);
  UdpSendPump();
  return kSocketOk;
}

void NatLink::OnWritable() {
  const std::lock_guard lock(mutex_);
  UdpSendPump();
}

// What is refused stays first in line: the library next reports either room or the loss.
void NatLink::UdpSendPump() {
  while (!sendQueue_.Empty()) {
    const ByteView rest = sendQueue_.Front();
    const int32_t taken = qz_nat_send(connId_, rest.first(std::min(rest.size(), kNatMaxMessage)));
    if (taken <= 0) return;
    sendQueue_.Advance(static_cast<size_t>(taken));
  }
}

void NatLink::OnDisconnect() {
  if (End() != kNoConnection) inbox_->OnDisconnect();
}

void NatLink::Close() {
  if (const int32_t connId = End(); connId != kNoConnection) qz_nat_close(connId);
  inbox_->OnClose();
}

int32_t NatLink::End() {
  const std::lock_guard lock(mutex_);
  sendQueue_.Clear();
  return std::exchange(connId_, kNoConnection);
}

}  // namespace TQ_QUARVEL
