#include "session/device.h"

#include <algorithm>
#include <vector>

#include "quarvel/errors.h"
#include "session/requests/operation_request.h"
#include "session/routing.h"

namespace TQ_QUARVEL {
namespace {

int32_t BoundedCount(int32_t count) { return std::clamp(count, 0, DeviceLoginInfo::kMaxChannels); }

DeviceSetup WithBoundedCounts(DeviceSetup setup) {
  setup.loginInfo.channelNum = BoundedCount(setup.loginInfo.channelNum);
  setup.loginInfo.extraChannel = BoundedCount(setup.loginInfo.extraChannel);
  return setup;
}

void Hangup(ISocketInterface& socket) {
  socket.SetCallBack(nullptr, nullptr);
  socket.Close();
}

}  // namespace

CDvrDevice::CDvrDevice(int32_t loginId, DeviceSetup setup, SocketPtr mainSocket, LossCallback onLoss)
    : loginId_(loginId),
      setup_(WithBoundedCounts(std::move(setup))),
      mainSocket_(std::move(mainSocket)),
      onLoss_(std::move(onLoss)) {}

void CDvrDevice::Start() {
  if (!IsRelayed()) SetKeepAlive(kKeepAliveInterval, kKeepAliveTimeout);
  mainSocket_->SetTimeoutCheck(true);
  Listen(mainSocket_);
}

void CDvrDevice::SetDeviceInfo(const VELTRA_DeviceInfo& info) {
  const std::lock_guard lock(mutex_);
  buildTime_ = info.buildTime;
  videoInputs_ = BoundedCount(info.videoInChannels);
}

SystemTime CDvrDevice::BuildTime() const {
  const std::lock_guard lock(mutex_);
  return buildTime_;
}

int32_t CDvrDevice::VideoInputs() const {
  const std::lock_guard lock(mutex_);
  return videoInputs_;
}

void CDvrDevice::SetTalkFormat(const AudioInFormat& format) {
  const std::lock_guard lock(mutex_);
  talkFormat_ = format;
}

AudioInFormat CDvrDevice::TalkFormat() const {
  const std::lock_guard lock(mutex_);
  return talkFormat_;
}

bool CDvrDevice::Send(const Request& request, ISocketInterface* via) const {
  return SendPacket(request.header, AsBytes(request.body), request.relayable, via);
}

bool CDvrDevice::SendTalkData(ByteView data) const {
  const SocketPtr socket = FindLink(kTalkLink);
  return socket && !data.empty() &&
         SendPacket({.messageId = MessageId::kTalkToDevice}, data, false, socket.get());
}

bool CDvrDevice::OpenRequest(const RequestChannelPtr& channel, const Request& request,
                             ISocketInterface* via) {
  return requests_.Open(channel, request, [&](uint32_t sequence) {
    PacketHeader header = request.header;
    header.sequence = sequence;
    return SendPacket(header, AsBytes(request.body), request.relayable, via);
  });
}

bool CDvrDevice::SendPacket(PacketHeader header, ByteView body, bool relayable, ISocketInterface* via) const {
  header.sessionId = SessionId();
  const Bytes packet =
      relayable && IsRelayed() ? FrameRelayedPacket(header, body) : FramePacket(header, body);
  return SocketOf(via).Send(packet) > 0;
}

int32_t CDvrDevice::OpenChannel(const ChannelPtr& channel) {
  const std::lock_guard lock(mutex_);
  if (loggedOut_) return VELTRA_ERROR_INVALID_HANDLE;
  const bool filed = channels_.try_emplace({channel->Type(), channel->ChannelNumber()}, channel).second;
  return filed ? VELTRA_OK : VELTRA_ERROR_CHANNEL_IN_USE;
}

ChannelPtr CDvrDevice::FindChannel(ChannelType type, int32_t channelNumber) const {
  const std::lock_guard lock(mutex_);
  const auto found = channels_.find({type, channelNumber});
  return found == channels_.end() ? nullptr : found->second;
}

void CDvrDevice::CloseChannel(const CDvrChannel& channel) {
  const ChannelType type = channel.Type();
  if (type == ChannelType::kControl || type == ChannelType::kConfig || type == ChannelType::kSearch) {
    return requests_.Remove(channel);
  }

  // Both leave under one lock, so that the next open of this channel never finds the dying connection.
  ChannelPtr closed;
  SocketPtr unused;
  {
    const std::lock_guard lock(mutex_);
    const auto filed = channels_.find({type, channel.ChannelNumber()});
    if (filed == channels_.end() || filed->second.get() != &channel) return;
    closed = std::move(channels_.extract(filed).mapped());

    if (const auto key = LinkOf(channel); key && IsLastUser(channel)) {
      if (auto link = links_.extract(*key)) unused = std::move(link.mapped());
    }
  }
  if (unused) Hangup(*unused);
}

bool CDvrDevice::KeepsConnectionOf(const CDvrChannel& channel) const {
  const std::lock_guard lock(mutex_);
  return !IsLastUser(channel);
}

// Under mutex_. A shared connection stays for the next stream, except that the last download takes it along.
bool CDvrDevice::IsLastUser(const CDvrChannel& channel) const {
  switch (channel.Type()) {
    case ChannelType::kTalk: return true;
    case ChannelType::kMedia: return !setup_.sharedMediaConnection;
    case ChannelType::kDownload:
      return std::ranges::none_of(channels_, [&](const auto& filed) {
        return filed.second.get() != &channel && LinkOf(*filed.second) == kDownloadLink;
      });
    default: return false;
  }
}

std::optional<CDvrDevice::LinkKey> CDvrDevice::LinkOf(const CDvrChannel& channel) const {
  switch (channel.Type()) {
    case ChannelType::kMedia:
      return LinkKey{LinkKind::kMedia, setup_.sharedMediaConnection ? 0 : channel.ChannelNumber()};
    case ChannelType::kDownload:
    case ChannelType::kPlayback: return kDownloadLink;
    case ChannelType::kTalk: return kTalkLink;
    default: return std::nullopt;
  }
}

SocketPtr CDvrDevice::FindLink(LinkKey key) const {
  const std::lock_guard lock(mutex_);
  const auto found = links_.find(key);
  return found == links_.end() ? nullptr : found->second;
}

bool CDvrDevice::AddLink(LinkKey key, const SocketPtr& socket, int32_t linkIndex) {
  {
    const std::lock_guard lock(mutex_);
    if (loggedOut_) return false;
    links_[key] = socket;
  }
  socket->SetLink(key.first, static_cast<uint32_t>(linkIndex));
  Listen(socket);
  return true;
}

void CDvrDevice::DropLink(LinkKey key) {
  std::unique_lock lock(mutex_);
  const auto link = links_.extract(key);
  lock.unlock();
  if (link) Hangup(*link.mapped());
}

void CDvrDevice::ResumeDownloads() const {
  if (const SocketPtr socket = FindLink(kDownloadLink)) socket->Resume();
}

void CDvrDevice::Listen(const SocketPtr& socket) {
  socket->SetCallBack(
      [self = weak_from_this(), identity = socket.get()](LinkKind link, uint32_t linkIndex) {
        if (const DevicePtr device = self.lock()) device->OnDisconnect(identity, link, linkIndex);
      },
      [self = weak_from_this()](const Packet& packet) {
        const DevicePtr device = self.lock();
        return device ? OnDeviceData(*device, packet) : PacketVerdict::kTaken;
      });
}

void CDvrDevice::OnDisconnect(const ISocketInterface* socket, LinkKind link, uint32_t linkIndex) {
  const bool main = socket == mainSocket_.get();
  SocketPtr lost;
  std::vector<ChannelPtr> affected;
  {
    const std::lock_guard lock(mutex_);
    std::optional<LinkKey> key;
    if (!main) {
      const auto filed =
          std::ranges::find_if(links_, [&](const auto& entry) { return entry.second.get() == socket; });
      if (filed == links_.end()) return;  // We have closed it ourselves meanwhile.
      key = filed->first;
      lost = std::move(links_.extract(filed).mapped());
    }
    for (const auto& [where, channel] : channels_) {
      if (main || LinkOf(*channel) == key) affected.push_back(channel);
    }
  }
  if (main) EndWaits();
  if (lost) Hangup(*lost);
  onLoss_(*this, link, linkIndex);
  for (const ChannelPtr& channel : affected) channel->OnLinkLost(link);
}

// Without the command connection neither an answer nor an invited connection will come.
void CDvrDevice::EndWaits() {
  requests_.Shut();
  const std::lock_guard lock(mutex_);
  for (auto& [claim, invitation] : invitations_) invitation.socket.set_value(nullptr);
  invitations_.clear();
}

void CDvrDevice::SetKeepAlive(std::chrono::seconds interval, std::chrono::seconds timeout) const {
  ArmKeepAlive(*mainSocket_, interval, timeout);
}

void CDvrDevice::ArmKeepAlive(ISocketInterface& socket, std::chrono::seconds interval,
                              std::chrono::seconds timeout) const {
  Request request = NameOnlyRequest(SessionId(), MessageId::kKeepAlive, "KeepAlive");
  request.header.sessionId = SessionId();
  socket.SetKeepAlivePacket(FramePacket(request.header, AsBytes(request.body)), interval, timeout);
}

void CDvrDevice::HeartbeatTick() const {
  if (IsRelayed()) return;
  std::vector<SocketPtr> streams;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [key, socket] : links_) {
      if (key != kTalkLink) streams.push_back(socket);
    }
  }
  mainSocket_->HeartbeatTick();
  for (const SocketPtr& socket : streams) socket->HeartbeatTick();
}

void CDvrDevice::CloseAllConnections() {
  BeginLogout();
  std::unique_lock lock(mutex_);
  const auto channels = std::exchange(channels_, {});
  const auto links = std::exchange(links_, {});
  lock.unlock();

  EndWaits();
  Hangup(*mainSocket_);
  for (const auto& [key, socket] : links) Hangup(*socket);
}

}  // namespace TQ_QUARVEL
