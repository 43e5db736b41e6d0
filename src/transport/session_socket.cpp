#include "transport/session_socket.h"

#include <utility>

#include "transport/handle_data.h"

namespace TQ_QUARVEL {
namespace {

constexpr size_t kLongestLoginReply = PacketHeader::kSize + 199;
constexpr size_t kShortestRelayLoginReply = RelayHeader::kSize + sizeof(uint32_t);  // its result code

}  // namespace

void SessionSocket::SetCallBack(DeviceDisconnectCallback onDisconnect, DevicePacketCallback onPacket) {
  auto callbacks = std::make_shared<const Callbacks>(Callbacks{std::move(onDisconnect), std::move(onPacket)});
  const auto self = shared_from_this();  // The old callbacks may hold the last reference.
  {
    std::lock_guard lock(mutex_);
    callbacks_.swap(callbacks);
  }
  Resume();
}

void SessionSocket::SetLink(LinkKind linkKind, uint32_t linkIndex) {
  std::lock_guard lock(mutex_);
  linkKind_ = linkKind;
  linkIndex_ = linkIndex;
}

void SessionSocket::Resume() {
  std::lock_guard lock(mutex_);
  if (inbox_) inbox_->Resume();
}

AnswerWait SessionSocket::AwaitAnswer() {
  std::lock_guard lock(mutex_);
  return inbox_ ? inbox_->AwaitAnswer() : AnswerWait();
}

std::optional<Bytes> SessionSocket::GetLoginReply(Milliseconds wait) {
  std::unique_lock lock(mutex_);
  loginEvent_.wait_for(lock, wait, [this] { return !expectsLogin_; });
  return loginReply_;
}

void SessionSocket::SetSocketKind(SocketKind kind) {
  std::lock_guard lock(mutex_);
  kind_ = kind;
  if (inbox_) inbox_->SetRelay(IsRelay());
}

SocketKind SessionSocket::GetSocketKind() const {
  std::lock_guard lock(mutex_);
  return kind_;
}

std::shared_ptr<PacketInbox> SessionSocket::NewInbox() {
  const uint32_t connId = IocpNextConnId();
  auto inbox = std::make_shared<PacketInbox>(weak_from_this(), connId);
  Begin(inbox, connId, /*expectsLogin=*/true);
  return inbox;
}

void SessionSocket::AdoptInbox(std::shared_ptr<PacketInbox> inbox, uint32_t connId) {
  Begin(std::move(inbox), connId, /*expectsLogin=*/false);
}

void SessionSocket::Begin(std::shared_ptr<PacketInbox> inbox, uint32_t connId, bool expectsLogin) {
  std::lock_guard lock(mutex_);
  inbox_ = std::move(inbox);
  inbox_->SetRelay(IsRelay());
  connId_ = connId;
  expectsLogin_ = expectsLogin;
  loginReply_.reset();
}

PacketVerdict SessionSocket::Deliver(uint32_t connId, const Frame& frame) {
  const std::optional<Packet> packet = frame.AsPacket();
  std::shared_ptr<const Callbacks> callbacks;
  {
    std::lock_guard lock(mutex_);
    if (!IsCurrent(connId)) return PacketVerdict::kTaken;
    // Before the login reply nothing may wait, or the reply would be stuck behind it.
    if (!callbacks_ && !expectsLogin_) return PacketVerdict::kNotNow;
    if (expectsLogin_ && IsLoginReply(frame, packet)) {
      loginReply_.emplace(frame.bytes.begin(), frame.bytes.end());
      EndLoginWait();
    }
    callbacks = callbacks_;
  }
  return packet && callbacks && callbacks->onPacket ? callbacks->onPacket(*packet) : PacketVerdict::kTaken;
}

bool SessionSocket::OnFrame(uint32_t connId, const Frame& frame) {
  return Deliver(connId, frame) != PacketVerdict::kNotNow;
}

bool SessionSocket::OnLoss(uint32_t connId) {
  std::unique_lock lock(mutex_);
  if (!IsCurrent(connId)) return true;
  EndLoginWait();
  const std::shared_ptr<const Callbacks> callbacks = callbacks_;
  const LinkKind linkKind = linkKind_;
  const uint32_t linkIndex = linkIndex_;
  if (callbacks) inbox_.reset();
  lock.unlock();

  if (callbacks && callbacks->onDisconnect) callbacks->onDisconnect(linkKind, linkIndex);
  return callbacks != nullptr;
}

void SessionSocket::OnClosed(uint32_t connId) {
  std::lock_guard lock(mutex_);
  if (!IsCurrent(connId)) return;
  inbox_.reset();
  EndLoginWait();
}

bool SessionSocket::IsLoginReply(const Frame& frame, const std::optional<Packet>& packet) const {
  if (frame.bytes.size() > kLongestLoginReply) return false;
  if (IsRelay())
    return frame.form == Frame::Form::kRelayMessage && frame.bytes.size() >= kShortestRelayLoginReply;
  return packet && packet->header.messageId == MessageId::kLoginReply;
}

void SessionSocket::EndLoginWait() {
  expectsLogin_ = false;
  loginEvent_.notify_all();
}

}  // namespace TQ_QUARVEL
