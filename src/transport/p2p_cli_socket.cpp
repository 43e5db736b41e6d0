#include "transport/p2p_cli_socket.h"

#include <algorithm>

#include "transport/nat_service.h"

namespace TQ_QUARVEL {

int32_t CP2pCliSocket::Connect(const Endpoint& /*local*/, const Endpoint& remote, Milliseconds /*timeout*/,
                               int32_t* p2pType) {
  std::unique_lock lock(linkMutex_);
  if (link_ && link_->IsOpen()) return kSocketAlreadyOpen;
  if (connecting_) return kSocketFailed;
  const std::stop_token cancel = connecting_.emplace().get_token();
  lock.unlock();

  NatConnectType type{};
  auto link = NatConnectDevice(
      remote.address, [this] { return NewInbox(); }, type, cancel);

  lock.lock();
  connecting_.reset();
  const bool connected = link && !cancel.stop_requested();
  if (connected) {
    keepAlive_.Restart();
    link_.swap(*link);
  }
  lock.unlock();  // before the link that is left over closes
  if (!connected) return link ? kSocketFailed : link.Error();
  if (p2pType) std::ranges::copy(type, p2pType);
  return kSocketOk;
}

void CP2pCliSocket::Close() {
  std::unique_lock lock(linkMutex_);
  if (connecting_) connecting_->request_stop();
  const std::shared_ptr<NatLink> link = std::move(link_);
  lock.unlock();
  if (link) link->Close();
}

int32_t CP2pCliSocket::Send(ByteView packet) {
  const auto link = Link();
  return link ? link->Send(packet) : kSocketNotConnected;
}

void CP2pCliSocket::HeartbeatTick() {
  const auto link = Link();
  if (!link) return;
  if (const auto packet = keepAlive_.TakeDuePacket(Clock::now())) link->Send(packet->GetData());
}

std::shared_ptr<NatLink> CP2pCliSocket::Link() const {
  const std::lock_guard lock(linkMutex_);
  return link_;
}

}  // namespace TQ_QUARVEL
