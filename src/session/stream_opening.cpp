// The part of CDvrDevice that gets a stream its connection: by connecting and claiming, or, since a device
// that registered cannot be connected to, by inviting the device to connect.
#include "exchange/envelope.h"
#include "nat/nat_types.h"
#include "quarvel/errors.h"
#include "runtime/callback_gate.h"
#include "session/device.h"
#include "session/ret_codes.h"
#include "transport/iocp.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kConnectWait{5000};
constexpr Milliseconds kClaimWait{8000};
constexpr Milliseconds kTalkClaimWait{2000};
constexpr Milliseconds kInvitationWait{5000};
constexpr Milliseconds kDownloadInvitationWait{10000};

constexpr int32_t kLastLiveChannel = 64;
// In the claim of a connection that all live streams share.
constexpr int32_t kEveryChannel = 255;

int32_t MediaClaimError(int32_t ret) {
  switch (ret) {
    case kRetUnknownError: return VELTRA_ERROR_DEVICE_UNKNOWN;
    case kRetNotSupported: return VELTRA_ERROR_CLAIM_NOT_SUPPORTED;
    case kRetNotPermitted: return VELTRA_ERROR_CLAIM_NOT_PERMITTED;
    case kRetStreamNotOpened: return VELTRA_ERROR_CLAIM_121;
    case kRetStreamRefused: return VELTRA_ERROR_CLAIM_REFUSED;
    case kRetStreamUnavailable: return VELTRA_ERROR_CLAIM_UNAVAILABLE;
    default: return VELTRA_ERROR_CLAIM_FAILED;
  }
}

int32_t DownloadClaimError(int32_t ret) {
  return ret == kRetStreamRefused ? VELTRA_ERROR_CLAIM_REFUSED : VELTRA_ERROR_OPEN_CHANNEL;
}

int32_t TalkClaimError(int32_t /*ret*/) { return VELTRA_ERROR_OPEN_CHANNEL; }

int32_t ConnectError(ConnectType type, int32_t result) {
  if (type == ConnectType::kP2p && result == kSocketFailed) return VELTRA_ERROR_P2P_SUB_CONNECT;
  if (type == ConnectType::kP2p && result == kNatRequestUnanswered) return VELTRA_ERROR_P2P_UNREACHABLE;
  return VELTRA_ERROR_SUB_CONNECT;
}

}  // namespace

struct CDvrDevice::StreamClaim {
  std::mutex& turn;
  Request claim;
  Milliseconds claimWait;
  int32_t (*errorOfRefusal)(int32_t ret);
  Request invitation;
  Milliseconds invitationWait;
  MessageId claimReply;
};

int32_t CDvrDevice::OpenMediaChannel(const ChannelPtr& channel, const LiveStream& stream) {
  if (stream.channel < 0 || stream.channel >= ChannelCount() || stream.channel > kLastLiveChannel) {
    return VELTRA_ERROR_BAD_ARGUMENT;
  }
  if (IsRelayed()) return OpenChannel(channel);  // A relay sends the stream on the command connection.

  LiveStream claimed = stream;
  if (setup_.sharedMediaConnection) claimed.channel = kEveryChannel;
  return OpenStream(channel,
                    {.turn = mediaOpen_,
                     .claim = MonitorClaimRequest(SessionId(), claimed),
                     .claimWait = kClaimWait,
                     .errorOfRefusal = MediaClaimError,
                     .invitation = MonitorControlRequest(SessionId(), stream, MonitorAction::kRequest),
                     .invitationWait = kInvitationWait,
                     .claimReply = MessageId::kMonitorClaimReply});
}

int32_t CDvrDevice::OpenDownloadChannel(const ChannelPtr& channel, const RecordedStream& stream) {
  if (stream.channel < 0 || stream.channel >= ChannelCount()) return VELTRA_ERROR_BAD_ARGUMENT;
  const int32_t error = OpenStream(
      channel, {.turn = downloadOpen_,
                .claim = PlayBackClaimRequest(SessionId(), stream),
                .claimWait = kClaimWait,
                .errorOfRefusal = DownloadClaimError,
                .invitation = PlayBackRequest(SessionId(), stream, PlayKind::kRequest, stream.startValue),
                .invitationWait = kDownloadInvitationWait,
                .claimReply = MessageId::kPlayBackClaimReply});
  if (error) return error;

  if (const SocketPtr socket = FindLink(kDownloadLink)) {
    socket->SetLink(LinkKind::kDownload, static_cast<uint32_t>(stream.channel));
    // A paused stream is silent, and over UDP silence lets the path through the routers close.
    if (setup_.connectType == ConnectType::kUdp || setup_.connectType == ConnectType::kP2p) {
      ArmKeepAlive(*socket, kKeepAliveInterval, kKeepAliveTimeout);
      socket->SetTimeoutCheck(false);
    }
  }
  return VELTRA_OK;
}

int32_t CDvrDevice::OpenTalkChannel(const ChannelPtr& channel) {
  return OpenStream(channel, {.turn = talkOpen_,
                              .claim = TalkClaimRequest(SessionId(), TalkFormat()),
                              .claimWait = kTalkClaimWait,
                              .errorOfRefusal = TalkClaimError,
                              .invitation = TalkControlRequest(SessionId(), TalkAction::kRequest),
                              .invitationWait = kInvitationWait,
                              .claimReply = MessageId::kTalkClaimReply});
}

int32_t CDvrDevice::OpenStream(const ChannelPtr& channel, const StreamClaim& claim) {
  // No answer could be delivered, and every other session would wait with this one.
  if (InPacketCallback()) return VELTRA_ERROR_TIMEOUT;

  const CallbackGate::Draining draining;
  const std::lock_guard turn(claim.turn);
  // Filed first, the channel keeps a shared connection from being closed under it.
  if (const int32_t error = OpenChannel(channel)) return error;
  const LinkKey key = LinkOf(*channel).value();
  if (FindLink(key)) return VELTRA_OK;

  const int32_t error = setup_.connectType == ConnectType::kAccepted
                            ? InviteConnection(key, channel->ChannelNumber(), claim)
                            : ConnectAndClaim(key, channel->ChannelNumber(), claim);
  if (error) {
    DropLink(key);
    CloseChannel(*channel);
  }
  return error;
}

int32_t CDvrDevice::ConnectAndClaim(LinkKey key, int32_t channelNumber, const StreamClaim& claim) {
  const SocketPtr socket = CreateDeviceSocket(setup_.connectType);
  // Listed before it connects, so that a logout ends the attempt.
  if (!socket || !AddLink(key, socket, channelNumber)) return VELTRA_ERROR_SUB_CONNECT;
  if (const int32_t result = socket->Connect(setup_.local, setup_.remote, kConnectWait, nullptr);
      result < kSocketOk) {
    return ConnectError(setup_.connectType, result);
  }

  const auto answer = RequestAnswer(shared_from_this(), claim.claim, claim.claimWait, socket.get());
  if (!answer) {
    return answer.Error() == VELTRA_ERROR_TIMEOUT ? VELTRA_ERROR_TIMEOUT : VELTRA_ERROR_SUB_CONNECT_SEND;
  }
  const int32_t ret = ReplyEnvelope(*answer).Ret().value_or(kNoRet);
  return ret == kRetOk ? VELTRA_OK : claim.errorOfRefusal(ret);
}

int32_t CDvrDevice::InviteConnection(LinkKey key, int32_t channelNumber, const StreamClaim& claim) {
  const MessageId expected = claim.claim.header.messageId;
  std::future<SocketPtr> offered;
  {
    const std::lock_guard lock(mutex_);
    if (loggedOut_) return VELTRA_ERROR_SUB_CONNECT_SEND;
    Invitation& invitation = invitations_[expected] = {channelNumber};
    offered = invitation.socket.get_future();
  }
  const bool arrived =
      Send(claim.invitation) && offered.wait_for(claim.invitationWait) == std::future_status::ready;
  {
    const std::lock_guard lock(mutex_);
    invitations_.erase(expected);
  }

  const SocketPtr socket = arrived ? offered.get() : nullptr;
  if (!socket || !AddLink(key, socket, channelNumber)) return VELTRA_ERROR_SUB_CONNECT_SEND;
  const bool accepted = Send(DefaultResponseRequest(SessionId(), claim.claimReply, true), socket.get());
  return accepted ? VELTRA_OK : VELTRA_ERROR_SUB_CONNECT_SEND;
}

bool CDvrDevice::OfferConnection(const PacketHeader& claim, const std::function<SocketPtr()>& bind) {
  std::unique_lock lock(mutex_);
  const auto waiting = invitations_.find(claim.messageId);
  if (waiting == invitations_.end()) return false;
  if (claim.messageId == MessageId::kMonitorClaim && claim.totalPackets != waiting->second.channelNumber) {
    return false;
  }
  std::promise<SocketPtr> socket = std::move(invitations_.extract(waiting).mapped().socket);
  lock.unlock();
  socket.set_value(bind());
  return true;
}

}  // namespace TQ_QUARVEL
