#include "transport/tcp_svr_socket.h"

#include <algorithm>
#include <utility>

#include "platform/system.h"
#include "runtime/trace.h"

namespace TQ_QUARVEL {

size_t CTcpSvrSocket::StrangerPlaces() { return std::min(kMostStrangers, OpenDescriptorLimit() / 4); }

// Strangers give up their places only once every place is taken, and to one newcomer at a time: the
// newcomer's descriptor is open before the stranger's is closed. A stranger that was to yield may meanwhile
// have been bound to a registration, and then the newcomer is over the places until one goes; so are those
// of such races, which the registrations queued or being attached bound.
Room CTcpSvrSocket::Occupancy::Check(const Rules& rules) {
  const size_t share = OpenDescriptorLimit() / rules.descriptorShare;
  const size_t held = connections;
  if (held >= share) return {};
  const size_t places = StrangerPlaces();
  const size_t taken = strangers;
  if (taken < places) return {.connections = std::min(share - held, places - taken)};
  Room room;
  const Clock::time_point now = Clock::now();
  std::lock_guard lock(mutex_);
  for (const auto& [connId, stranger] : candidates_) {
    if (Yields(stranger, rules, now, room.growsAt)) {
      stuck = false;
      return {.connections = 1};
    }
  }
  stuck = !room.growsAt;
  return room;
}

bool CTcpSvrSocket::Occupancy::YieldsNow(uint32_t connId, const Rules& rules) {
  std::optional<Clock::time_point> later;
  std::lock_guard lock(mutex_);
  const auto found = candidates_.find(connId);
  return found != candidates_.end() && Yields(found->second, rules, Clock::now(), later);
}

void CTcpSvrSocket::Occupancy::MayYield(uint32_t connId, std::shared_ptr<PacketInbox> inbox) {
  std::lock_guard lock(mutex_);
  try {
    candidates_.insert_or_assign(connId, Stranger{Clock::now(), std::move(inbox)});
  } catch (const std::bad_alloc&) {
    // Then it keeps its place until its silence limit.
  }
}

void CTcpSvrSocket::Occupancy::MayNotYield(uint32_t connId) {
  std::lock_guard lock(mutex_);
  candidates_.erase(connId);
}

std::optional<std::pair<uint32_t, CTcpSvrSocket::Occupancy::Stranger>> CTcpSvrSocket::Occupancy::TakeYielding(
    const Rules& rules) {
  const Clock::time_point now = Clock::now();
  std::optional<Clock::time_point> later;
  std::lock_guard lock(mutex_);
  auto oldest = candidates_.end();
  for (auto candidate = candidates_.begin(); candidate != candidates_.end(); ++candidate) {
    if (Yields(candidate->second, rules, now, later) &&
        (oldest == candidates_.end() || candidate->second.since < oldest->second.since)) {
      oldest = candidate;
    }
  }
  if (oldest == candidates_.end()) return std::nullopt;
  auto taken = candidates_.extract(oldest);
  return std::pair(taken.key(), std::move(taken.mapped()));
}

void CTcpSvrSocket::Occupancy::PutBack(uint32_t connId, Stranger stranger) {
  std::lock_guard lock(mutex_);
  try {
    candidates_.emplace(connId, std::move(stranger));
  } catch (const std::bad_alloc&) {
    // Then it keeps its place until its silence limit.
  }
}

// A packet that waits is kept for the owner, and may well be the one that settles the connection.
bool CTcpSvrSocket::Occupancy::Yields(const Stranger& stranger, const Rules& rules, Clock::time_point now,
                                      std::optional<Clock::time_point>& later) const {
  const Clock::time_point end = stranger.since + rules.strangerGrace;
  if (end <= now) return !stranger.inbox->HoldsPacket();
  if (!later || end < *later) later = end;
  return false;
}

void CTcpSvrSocket::SetCallBack(ServerPacketCallback onPacket) {
  auto callback = onPacket ? std::make_shared<const ServerPacketCallback>(std::move(onPacket)) : nullptr;
  std::lock_guard lock(mutex_);
  onPacket_.swap(callback);
}

int32_t CTcpSvrSocket::Listen(const Endpoint& local) {
  const std::weak_ptr<CTcpSvrSocket> weak = weak_from_this();
  return server_->Listen(
      local,
      [weak](uint32_t connId, const Endpoint& peer) {
        const auto self = weak.lock();
        return self ? self->OnAccept(connId, peer) : nullptr;
      },
      [occupancy = occupancy_, rules = rules_] { return occupancy->Check(rules); });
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
  occupancy_->MayNotYield(connId);
  const CconnectSocket::Binding before = socket->Attach({weak_from_this(), connId}, client.inbox);
  lock.unlock();
  server_->SetTimeout(connId, socket->SilenceLimit());
  if (const auto owner = before.owner.lock()) owner->CloseClient(before.connId);
  return true;
}

void CTcpSvrSocket::Settle(uint32_t connId) {
  std::unique_lock lock(mutex_);
  const auto found = clients_.find(connId);
  const bool freed = found != clients_.end() && SetStranger(connId, found->second, false);
  lock.unlock();
  if (freed) server_->ResumeAccepting();
}

void CTcpSvrSocket::UnbindConnection(uint32_t connId) {
  std::shared_ptr<CconnectSocket> socket;  // Let go of outside the lock, which its destructor takes.
  std::unique_lock lock(mutex_);
  const auto found = clients_.find(connId);
  if (found == clients_.end()) return;
  found->second.bound = false;
  SetStranger(connId, found->second, true);
  occupancy_->MayYield(connId, found->second.inbox);
  socket = std::exchange(found->second.socket, {}).lock();
  if (socket) socket->Detach();
  lock.unlock();
  server_->SetTimeout(connId, kDefaultSilenceLimit);
}

void CTcpSvrSocket::HeartbeatTick() {
  std::unique_lock lock(mutex_);
  const auto deferred = std::exchange(deferredCloses_, {});
  lock.unlock();
  for (const uint32_t connId : deferred) server_->LoseClient(connId);
  server_->CheckTimeout();
}

// The acceptor asked for room before, counting a place that a stranger yields as room.
std::shared_ptr<ITPListener> CTcpSvrSocket::OnAccept(uint32_t connId, const Endpoint& peer) {
  if (occupancy_->strangers >= StrangerPlaces()) MakePlace();
  auto inbox = std::make_shared<PacketInbox>(weak_from_this(), connId);
  inbox->SetFrameLimit(kStrangerPacketLimit, PacketAssembler::Oversize::kRefuse);
  inbox->SetFixedLimit(!rules_.settledSendLongPackets);
  std::lock_guard lock(mutex_);
  clients_.emplace(connId, Client{.peerAddress = peer.address, .inbox = inbox});
  occupancy_->MayYield(connId, inbox);
  ++occupancy_->connections;
  ++occupancy_->strangers;
  return inbox;
}

// What has come of the stranger is read first: a packet that has waited in the system while the port was busy
// keeps its place too, or settles it. Should the one found have settled meanwhile, its place is free already.
void CTcpSvrSocket::MakePlace() {
  while (auto yielding = occupancy_->TakeYielding(rules_)) {
    auto& [connId, stranger] = *yielding;
    stranger.inbox->ReadAhead();
    std::unique_lock lock(mutex_);
    const auto found = clients_.find(connId);
    if (found == clients_.end() || !found->second.stranger) return;
    if (found->second.bound || stranger.inbox->HoldsPacket()) {
      if (!found->second.bound) occupancy_->PutBack(connId, std::move(stranger));
      continue;
    }
    found->second.stranger = false;  // its place is the newcomer's from now on
    --occupancy_->strangers;
    lock.unlock();
    if (server_->CloseClient(connId)) return;
    // Not filed by the server yet, so just accepted: it keeps its place, and the newcomer is one over.
    lock.lock();
    if (const auto still = clients_.find(connId); still != clients_.end() && !still->second.stranger) {
      still->second.stranger = true;
      ++occupancy_->strangers;
      occupancy_->PutBack(connId, std::move(stranger));
    }
    return;
  }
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
  const auto socket = found->second.socket.lock();
  const auto onPacket = found->second.bound ? nullptr : onPacket_;
  lock.unlock();

  if (socket) return socket->Deliver(connId, frame);
  return packet && onPacket ? (*onPacket)(connId, *packet) : PacketVerdict::kTaken;
}

// Once per stretch in which newcomers wait with nobody to yield, so that a flood costs one look per drain.
void CTcpSvrSocket::OnDrained(uint32_t connId) {
  if (!occupancy_->stuck.load(std::memory_order_relaxed) || !occupancy_->YieldsNow(connId, rules_)) return;
  if (occupancy_->stuck.exchange(false)) server_->ResumeAccepting();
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
  occupancy_->MayNotYield(connId);
  if (client) --occupancy_->connections;
  if (client && client.mapped().stranger) --occupancy_->strangers;
  lock.unlock();
  if (const auto socket = client ? client.mapped().socket.lock() : nullptr) socket->OnClosed(connId);
}

bool CTcpSvrSocket::SetStranger(uint32_t connId, Client& client, bool stranger) {
  if (std::exchange(client.stranger, stranger) == stranger) return false;
  if (stranger) {
    ++occupancy_->strangers;
  } else {
    --occupancy_->strangers;
    occupancy_->MayNotYield(connId);
  }
  if (stranger || !rules_.settledSendLongPackets) {
    client.inbox->SetFrameLimit(kStrangerPacketLimit, PacketAssembler::Oversize::kRefuse);
  } else {
    client.inbox->SetFrameLimit(PacketAssembler::kFrameLimit, PacketAssembler::Oversize::kSkip);
  }
  return true;
}

}  // namespace TQ_QUARVEL
