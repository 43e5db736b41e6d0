#include "transport/tcp_svr_socket.h"

#include <utility>

#include "runtime/trace.h"

namespace TQ_QUARVEL {

void CTcpSvrSocket::SetCallBack(ServerPacketCallback onPacket) {
  auto callback = onPacket ? std::make_shared<const ServerPacketCallback>(std::move(onPacket)) : nullptr;
  std::lock_guard lock(mutex_);
  onPacket_.swap(callback);
}

int32_t CTcpSvrSocket::Listen(const Endpoint& local) {
  return server_->Listen(local, [weak = weak_from_this()](uint32_t connId, const Endpoint& peer) {
    const auto self = weak.lock();
    return self ? self->OnAccept(connId, peer) : nullptr;
  });
}

int32_t CTcpSvrSocket::Send(uint32_t connId, ByteView packet) {
  if (packet.empty()) TracePrint("pDataBuf.IsEmpty()");
  return server_->SendToClient(connId, packet);
}

std::string CTcpSvrSocket::PeerAddress(uint32_t connId) const {
  std::lock_guard lock(mutex_);
  const auto found = clients_.find(connId);
  return found == clients_.end() ? std::string() : found->second.peerAddress;
}

bool CTcpSvrSocket::BindConnection(const std::shared_ptr<CconnectSocket>& socket, uint32_t connId) {
  std::unique_lock lock(mutex_);
  const auto found = clients_.find(connId);
  if (found == clients_.end() || found->second.bound) return false;
  Client& client = found->second;
  client.bound = true;
  client.socket = socket;
  const CconnectSocket::Binding before = socket->Attach({weak_from_this(), connId}, client.inbox);
  lock.unlock();
  if (const auto owner = before.owner.lock()) owner->CloseClient(before.connId);
  return true;
}

void CTcpSvrSocket::UnbindConnection(uint32_t connId) {
  std::shared_ptr<CconnectSocket> socket;  // Let go of outside the lock, which its destructor takes.
  std::lock_guard lock(mutex_);
  const auto found = clients_.find(connId);
  if (found == clients_.end()) return;
  found->second.bound = false;
  socket = std::exchange(found->second.socket, {}).lock();
  if (socket) socket->Detach();
}

void CTcpSvrSocket::HeartbeatTick() {
  std::unique_lock lock(mutex_);
  const auto deferred = std::exchange(deferredCloses_, {});
  lock.unlock();
  for (const uint32_t connId : deferred) server_->LoseClient(connId);
  server_->CheckTimeout();
}

std::shared_ptr<ITPListener> CTcpSvrSocket::OnAccept(uint32_t connId, const Endpoint& peer) {
  auto inbox = std::make_shared<PacketInbox>(weak_from_this(), connId);
  std::lock_guard lock(mutex_);
  if (unheard_ >= kMostUnheard) return nullptr;
  clients_.emplace(connId, Client{.peerAddress = peer.address, .inbox = inbox});
  ++unheard_;
  return inbox;
}

bool CTcpSvrSocket::OnFrame(uint32_t connId, const Frame& frame) {
  const PacketVerdict verdict = Deliver(connId, frame);
  if (verdict == PacketVerdict::kClose) {
    std::lock_guard lock(mutex_);
    if (clients_.contains(connId)) deferredCloses_.insert(connId);
  }
  return verdict != PacketVerdict::kNotNow;
}

PacketVerdict CTcpSvrSocket::Deliver(uint32_t connId, const Frame& frame) {
  const std::optional<Packet> packet = frame.AsPacket();
  std::unique_lock lock(mutex_);
  const auto found = clients_.find(connId);
  if (found == clients_.end()) return PacketVerdict::kTaken;
  if (packet) LeaveUnheard(found->second);
  const auto socket = found->second.socket.lock();
  const auto onPacket = found->second.bound ? nullptr : onPacket_;
  lock.unlock();

  if (socket) return socket->Deliver(connId, frame);
  return packet && onPacket ? (*onPacket)(connId, *packet) : PacketVerdict::kTaken;
}

bool CTcpSvrSocket::OnLoss(uint32_t connId) {
  std::unique_lock lock(mutex_);
  const auto found = clients_.find(connId);
  if (found == clients_.end()) return true;
  const auto socket = found->second.socket.lock();
  found->second.bound = true;  // A socket bound from here on would never hear of the loss.
  lock.unlock();

  if (socket && !socket->OnLoss(connId)) return false;
  CloseClient(connId);
  return true;
}

void CTcpSvrSocket::OnClosed(uint32_t connId) {
  std::unique_lock lock(mutex_);
  deferredCloses_.erase(connId);
  auto client = clients_.extract(connId);
  if (client) LeaveUnheard(client.mapped());
  lock.unlock();
  if (const auto socket = client ? client.mapped().socket.lock() : nullptr) socket->OnClosed(connId);
}

void CTcpSvrSocket::LeaveUnheard(Client& client) {
  if (std::exchange(client.heard, true)) return;
  --unheard_;
}

}  // namespace TQ_QUARVEL
