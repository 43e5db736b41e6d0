#include "transport/connect_socket.h"

#include <utility>

#include "transport/tcp_svr_socket.h"

namespace TQ_QUARVEL {

void CconnectSocket::Close() {
  const Binding binding = GetBinding();
  if (const auto owner = binding.owner.lock()) owner->CloseClient(binding.connId);
}

int32_t CconnectSocket::Send(ByteView packet) {
  const Binding binding = GetBinding();
  if (binding.connId == 0) return kSocketNotAttached;
  const auto owner = binding.owner.lock();
  return owner ? owner->Send(binding.connId, packet) : kSocketFailed;
}

int32_t CconnectSocket::SetKeepAlivePacket(ByteView packet, Milliseconds interval, Milliseconds timeout) {
  const int32_t result = keepAlive_.Set(packet, interval, timeout);
  const Binding binding = GetBinding();
  if (const auto owner = binding.owner.lock(); owner && result == kSocketOk)
    owner->SetTimeout(binding.connId, timeout);
  return result;
}

void CconnectSocket::HeartbeatTick() {
  if (const auto packet = keepAlive_.TakeDuePacket(Clock::now())) Send(packet->GetData());
}

CconnectSocket::Binding CconnectSocket::Attach(Binding binding, std::shared_ptr<PacketInbox> inbox) {
  std::lock_guard lock(bindingMutex_);
  AdoptInbox(std::move(inbox), binding.connId);
  keepAlive_.Restart();
  Resume();
  return std::exchange(binding_, std::move(binding));
}

void CconnectSocket::Detach() {
  std::lock_guard lock(bindingMutex_);
  OnClosed(std::exchange(binding_, {}).connId);
}

CconnectSocket::Binding CconnectSocket::GetBinding() const {
  std::lock_guard lock(bindingMutex_);
  return binding_;
}

}  // namespace TQ_QUARVEL
