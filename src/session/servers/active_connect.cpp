#include "session/servers/active_connect.h"

#include <algorithm>
#include <utility>

#include "exchange/envelope.h"
#include "exchange/login_records.h"
#include "platform/system.h"
#include "quarvel/servers.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

constexpr int kMaxWorkers = 100;

// A refusal has session id 0.
Bytes RegistrationReply(uint32_t sessionId) {
  Request reply = DefaultResponseRequest(sessionId, MessageId::kRegisterReply, sessionId != 0);
  reply.header.sessionId = sessionId;
  return FramePacket(reply.header, AsBytes(reply.body));
}

}  // namespace

CActiveConnect::CActiveConnect(CDvrManager& manager, UserCallback<VELTRA_MessageCallback> callback)
    : CNetServer(callback, {}),
      manager_(manager),
      workerCount_(static_cast<size_t>(std::min(2 * ProcessorCount(), kMaxWorkers))) {}

bool CActiveConnect::Start(uint16_t port) {
  if (!CNetServer::Start(port)) return false;
  for (size_t i = 0; i < workerCount_; ++i) {
    // A worker that stops the server from its callback outlives every other owner.
    if (!workers_.emplace_back().Start("Registration", [this, owner = shared_from_this()] { Work(); }))
      return false;
  }
  return true;
}

void CActiveConnect::Stop() {
  std::unique_lock lock(mutex_);
  stopped_ = true;
  const auto queued = std::exchange(registrationQueue_, {});
  const auto registered = std::exchange(connections_, {});
  lock.unlock();
  queueChanged_.notify_all();

  // First, because it ends the waits of a callback that is using its session.
  for (const auto& [sessionId, connection] : registered) manager_.Logout(connection.device->LoginId());
  CNetServer::Stop();
  for (COSThread& worker : workers_) {
    // A worker's callback may be waiting for the one that called.
    if (CallbackGate::InCallback()) worker.Retire();
    worker.Join();
  }
}

void CActiveConnect::RemoveDevice(const CDvrDevice& device) {
  std::unique_lock lock(mutex_);
  const auto found = connections_.find(device.SessionId());
  if (found == connections_.end() || found->second.device.get() != &device) return;
  const Connection connection = std::move(connections_.extract(found).mapped());
  if (const auto held = deviceIds_.find(connection.deviceId);
      held != deviceIds_.end() && held->second == device.LoginId()) {
    deviceIds_.erase(held);
  }
  lock.unlock();
  Socket().UnbindConnection(connection.connId);
}

PacketVerdict CActiveConnect::OnPacket(uint32_t connId, const Packet& packet) {
  switch (packet.header.messageId) {
    case MessageId::kRegister: return QueueRegistration(connId, packet.body);
    case MessageId::kMonitorClaim:
    case MessageId::kPlayBackClaim:
    case MessageId::kTalkClaim: return OnClaim(connId, packet.header);
    // Whatever session id it quotes: a session hears only its own connections.
    default: return PacketVerdict::kTaken;
  }
}

PacketVerdict CActiveConnect::QueueRegistration(uint32_t connId, ByteView body) {
  const auto login = TExchangeAL<DASLoginInfo>::Parse(ReplyEnvelope(AsText(body)));
  RegistrationEntry entry{.connId = connId,
                          .deviceId = login.deviceId,
                          .setup = {.connectType = ConnectType::kAccepted,
                                    .remote = {Socket().PeerAddress(connId)},
                                    .loginInfo = {login.deviceType, static_cast<int32_t>(login.channelNum)}}};

  std::unique_lock lock(mutex_);
  const bool registered = deviceIds_.contains(entry.deviceId);
  lock.unlock();
  if (registered) {
    Socket().Send(connId, RegistrationReply(0));
    return PacketVerdict::kClose;
  }

  entry.socket = Bind(connId);
  const bool bound = entry.socket != nullptr;
  if (bound) {
    // Until the session takes the socket over, what the device sends waits for it; a loss, or a packet
    // longer than a stranger may send, frees the registration's place.
    entry.socket->SetCallBack(
        [server = weak_from_this(), connId](LinkKind, uint32_t) {
          if (const auto self = server.lock()) static_cast<CActiveConnect&>(*self).ForgetQueued(connId);
        },
        [](const Packet&) { return PacketVerdict::kNotNow; });
    // The wait in the queue is ours, not the device's silence.
    Socket().SetTimeout(connId, std::nullopt);
  }
  std::optional<RegistrationEntry> dropped;
  lock.lock();
  const bool queued = bound && !stopped_ && MakeRoom(entry.setup.remote.address, dropped);
  if (queued) {
    entry.setup.sessionId = ++registrationCounter_;
    registrationQueue_.push_back(std::move(entry));
    queueChanged_.notify_one();
  }
  lock.unlock();
  // Their sockets close their connections as they go.
  return queued || !bound ? PacketVerdict::kTaken : PacketVerdict::kClose;
}

// The newest registration of the address that has the most goes, unless that is the newcomer's own.
bool CActiveConnect::MakeRoom(const std::string& address, std::optional<RegistrationEntry>& dropped) {
  if (registrationQueue_.size() < workerCount_) return true;
  const auto busiest = std::ranges::max_element(
      registrationQueue_, {},
      [this](const RegistrationEntry& entry) { return Presence(entry.setup.remote.address); });
  const std::string& crowded = busiest->setup.remote.address;
  if (Presence(address) + 1 >= Presence(crowded)) return false;
  const auto newest =
      std::find_if(registrationQueue_.rbegin(), registrationQueue_.rend(),
                   [&](const RegistrationEntry& entry) { return entry.setup.remote.address == crowded; });
  dropped = std::move(*newest);
  registrationQueue_.erase(std::next(newest).base());
  return true;
}

size_t CActiveConnect::Presence(const std::string& address) const {
  const auto queued = std::ranges::count_if(registrationQueue_, [&](const RegistrationEntry& entry) {
    return entry.setup.remote.address == address;
  });
  return attachingFrom_.count(address) + static_cast<size_t>(queued);
}

PacketVerdict CActiveConnect::OnClaim(uint32_t connId, const PacketHeader& claim) {
  std::unique_lock lock(mutex_);
  const auto found = connections_.find(claim.sessionId);
  if (found == connections_.end()) return PacketVerdict::kTaken;
  const DevicePtr device = found->second.device;
  lock.unlock();

  // Session ids are easy to guess, so the claim must come from where the device registered.
  const bool taken = Socket().PeerAddress(connId) == device->Remote().address &&
                     device->OfferConnection(claim, [&] { return Bind(connId); });
  if (!taken) return PacketVerdict::kClose;
  Socket().Settle(connId);
  return PacketVerdict::kTaken;
}

void CActiveConnect::ForgetQueued(uint32_t connId) {
  std::unique_lock lock(mutex_);
  const auto found = std::ranges::find(registrationQueue_, connId, &RegistrationEntry::connId);
  if (found == registrationQueue_.end()) return;
  const RegistrationEntry gone = std::move(*found);  // Its socket goes outside the lock.
  registrationQueue_.erase(found);
  lock.unlock();
}

std::shared_ptr<CconnectSocket> CActiveConnect::Bind(uint32_t connId) {
  auto socket = std::make_shared<CconnectSocket>();
  return Socket().BindConnection(socket, connId) ? socket : nullptr;
}

void CActiveConnect::Work() {
  while (const auto entry = TakeRegistration()) {
    RunGuarded([&] { Attach(*entry); });
    const std::lock_guard lock(mutex_);
    attachingFrom_.erase(attachingFrom_.find(entry->setup.remote.address));
  }
}

// A peer that never answers occupies a worker for the whole wait, so one address gets half of them at most,
// and the address with the fewest workers goes first (of its registrations, the oldest). Whoever frees a
// place comes here next, and finds the registration that waited for it.
std::optional<CActiveConnect::RegistrationEntry> CActiveConnect::TakeRegistration() {
  std::unique_lock lock(mutex_);
  const auto workersOf = [this](const RegistrationEntry& entry) {
    return attachingFrom_.count(entry.setup.remote.address);
  };
  while (!stopped_) {
    const auto next = std::ranges::min_element(registrationQueue_, {}, workersOf);
    if (next != registrationQueue_.end() && workersOf(*next) < workerCount_ / 2) {
      attachingFrom_.insert(next->setup.remote.address);
      RegistrationEntry entry = std::move(*next);
      registrationQueue_.erase(next);
      if (!registrationQueue_.empty()) queueChanged_.notify_one();
      lock.unlock();
      // From here on, silence is the device's.
      Socket().SetTimeout(entry.connId, kDefaultSilenceLimit);
      return entry;
    }
    queueChanged_.wait(lock);
  }
  return std::nullopt;
}

void CActiveConnect::Attach(const RegistrationEntry& entry) {
  if (IsRegistered(entry.deviceId)) return Refuse(entry, nullptr);
  const bool accepted = entry.socket->Send(RegistrationReply(entry.setup.sessionId)) > 0;
  const DevicePtr device = accepted ? manager_.AttachRegisteredDevice(entry.socket, entry.setup) : nullptr;
  VELTRA_ActiveRegInfo registered{};
  const bool filed = FileSession(entry, device);
  if (filed) Socket().Settle(entry.connId);
  const bool answered = filed && manager_.QueryDeviceInfo(device, registered.info) >= 0;
  switch (answered ? TakeDeviceId(entry, *device) : IdClaim::kSessionGone) {
    case IdClaim::kTaken: break;
    case IdClaim::kHeldByAnother: return Refuse(entry, device);
    case IdClaim::kSessionGone:
      if (device) manager_.Logout(device->LoginId());
      return Socket().CloseClient(entry.connId);
  }

  if (entry.deviceId.size() <= sizeof registered.deviceId)
    FillFieldUnterminated(registered.deviceId, entry.deviceId);
  FillField(registered.address, entry.setup.remote.address);
  Report(device->LoginId(), RecordBytes(registered));
  manager_.Announce(device->LoginId());
}

void CActiveConnect::Refuse(const RegistrationEntry& entry, const DevicePtr& device) {
  entry.socket->Send(RegistrationReply(0));
  if (device) manager_.Logout(device->LoginId());
  Socket().CloseClient(entry.connId);
}

bool CActiveConnect::IsRegistered(const std::string& deviceId) {
  const std::lock_guard lock(mutex_);
  return deviceIds_.contains(deviceId);
}

bool CActiveConnect::FileSession(const RegistrationEntry& entry, const DevicePtr& device) {
  const std::lock_guard lock(mutex_);
  if (!device || device->IsLoggedOut() || stopped_) return false;
  connections_.emplace(entry.setup.sessionId, Connection{entry.connId, entry.deviceId, device});
  return true;
}

// A session lost meanwhile has been through RemoveDevice already, so it must not take the id now.
CActiveConnect::IdClaim CActiveConnect::TakeDeviceId(const RegistrationEntry& entry,
                                                     const CDvrDevice& device) {
  const std::lock_guard lock(mutex_);
  const auto filed = connections_.find(entry.setup.sessionId);
  if (filed == connections_.end() || filed->second.device.get() != &device || device.IsLoggedOut())
    return IdClaim::kSessionGone;
  return deviceIds_.emplace(entry.deviceId, device.LoginId()).second ? IdClaim::kTaken
                                                                     : IdClaim::kHeldByAnother;
}

}  // namespace TQ_QUARVEL
