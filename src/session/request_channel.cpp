#include "session/request_channel.h"

#include <optional>
#include <utility>

#include "runtime/callback_gate.h"
#include "runtime/text.h"
#include "session/device.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {
namespace {

// The numbered requests that a message answers, if any.
std::optional<ReplyRoute> RouteOfReply(MessageId id) {
  using enum MessageId;
  switch (id) {
    case kFileQueryReply: return ReplyRoute::kFileSearch;
    case kLogQueryReply: return ReplyRoute::kLogSearch;
    case kFileQueryByTimeReply: return ReplyRoute::kFileSearchByTime;
    case kNetSearchReply: return ReplyRoute::kNetSearch;
    case kCalendarQueryReply: return ReplyRoute::kCalendarSearch;

    // The account lists may be answered under the id of their request.
    case kAuthorityList:
    case kAuthorityListReply:
    case kUserList:
    case kUserListReply:
    case kGroupList:
    case kGroupListReply:
    case kSystemInfoReply:
    case kConfigGetReply:
    case kChannelTitleGetReply:
    case kAbilityGetReply:
    case kTimeQueryReply:
    case kUpgradeInfoReply:
    case kQuery1542Reply:
    case kQuery1544Reply:
    case kItemListQueryReply:
    case kQuery1644Reply:
    case kChannelDataGetReply:
    case kQuery1770Reply:
    case kQuery1776Reply:
    case kVersionListReply:
    case kCloudVersionQueryReply:
    case kDeviceInformationReply:
    case kQuery2098Reply:
    case kJsonGetReply: return ReplyRoute::kQuery;

    case kConfigSetReply:
    case kChannelTitleSetReply:
    case kTitleBitmapSetReply:
    case kRawRowsSetReply:
    case kSystemOperationReply:
    case kStorageManageReply:
    case kAddGroupReply:
    case kModifyGroupReply:
    case kDeleteGroupReply:
    case kAddUserReply:
    case kModifyUserReply:
    case kDeleteUserReply:
    case kModifyPasswordReply:
    case kNetAlarmReply:
    case kRawDataSetReply:
    case kNetKeyboardReply:
    case kMailTestReply:
    case kCloudAccountReply:
    case kFileControlReply:
    case kDigitalIpSetReply:
    case kOsdInfoReply:
    case kOsdSetReply:
    case kChannelDataSetReply:
    case kDdnsApplyReply:
    case kFtpTestReply:
    case kSplitControlReply:
    case kFishEyeCenterReply:
    case kSupportLanguageReply:
    case kJsonSetReply: return ReplyRoute::kConfig;

    default: return std::nullopt;
  }
}

class CDvrConfigChannel final : public CDvrRequestChannel {
 public:
  using CDvrRequestChannel::CDvrRequestChannel;

  Fit FitOf(const PacketHeader& reply) const override {
    if (RouteOfReply(reply.messageId) != ReplyRoute::kConfig || !HasNumber(reply)) return Fit::kNone;
    return IsReplyId(reply.messageId) ? Fit::kExact : Fit::kPossible;
  }

  void OnAnswer(const Packet& packet) override {
    if (packet.header.messageId != MessageId::kCloudAccountReply) return CDvrRequestChannel::OnAnswer(packet);
    // Whatever the body of this reply says, that it came is the success.
    const std::string success = FormatText(R"({ "Name" : "", "Ret" : %d, "SessionID" : "%d" })", kRetOk,
                                           static_cast<int32_t>(packet.header.sessionId));
    CDvrRequestChannel::OnAnswer({packet.header, AsBytes(success)});
  }
};

class CDvrSearchChannel final : public CDvrRequestChannel {
 public:
  using CDvrRequestChannel::CDvrRequestChannel;

  Fit FitOf(const PacketHeader& reply) const override {
    const bool prepared = Route() == ReplyRoute::kPreparedQuery;
    // Any message can be sent as a query, so its own reply counts wherever that would otherwise go.
    if (IsReplyId(reply.messageId) && HasNumber(reply)) return Fit::kExact;
    const bool ofItsKind = RouteOfReply(reply.messageId) == (prepared ? ReplyRoute::kQuery : Route());
    // A prepared text may also be answered under its number, which is one above what it went out with.
    const bool possible = prepared
                              ? reply.sequence == RequestNumber() && (ofItsKind || IsReplyId(reply.messageId))
                              : HasNumber(reply) && ofItsKind;
    return possible ? Fit::kPossible : Fit::kNone;
  }
};

}  // namespace

bool SyncWaitContext::Deliver(const Packet& packet) {
  {
    const std::lock_guard lock(mutex_);
    if (!handler_) return true;
    if (!handler_(packet)) return false;
    handler_ = nullptr;
    answered_ = true;
  }
  ended_.notify_one();
  return true;
}

void SyncWaitContext::Abandon() {
  const std::lock_guard lock(mutex_);
  handler_ = nullptr;
  ended_.notify_one();
}

bool SyncWaitContext::WaitUntil(Clock::time_point deadline) {
  const CallbackGate::Draining draining;
  std::unique_lock lock(mutex_);
  ended_.wait_until(lock, deadline, [this] { return !handler_; });
  handler_ = nullptr;
  return answered_;
}

CDvrRequestChannel::CDvrRequestChannel(const DevicePtr& device, ChannelType type, const Request& request,
                                       AnswerHandler handler, Clock::time_point deadline)
    : CDvrChannel(device, type),
      requestId_(request.header.messageId),
      route_(request.route),
      relayed_(device->IsRelayed()),
      deadline_(deadline),
      wait_(std::move(handler)) {}

uint32_t CDvrRequestChannel::Number(uint32_t requestNumber) {
  requestNumber_ = requestNumber;
  sequence_ = route_ == ReplyRoute::kPreparedQuery ? requestNumber - 1 : requestNumber;
  return sequence_;
}

void CDvrRequestChannel::OnAnswer(const Packet& packet) {
  if (wait_.Deliver(packet)) Close();
}

bool CDvrRequestChannel::IsReplyId(MessageId id) const {
  return static_cast<uint32_t>(id) == static_cast<uint32_t>(requestId_) + 1;
}

RequestChannelPtr MakeRequestChannel(const DevicePtr& device, const Request& request, AnswerHandler handler,
                                     Clock::time_point deadline) {
  switch (request.route) {
    case ReplyRoute::kControl:
      return std::make_shared<CDvrControlChannel>(device, ChannelType::kControl, request, std::move(handler),
                                                  deadline);
    case ReplyRoute::kConfig:
      return std::make_shared<CDvrConfigChannel>(device, ChannelType::kConfig, request, std::move(handler),
                                                 deadline);
    default:
      return std::make_shared<CDvrSearchChannel>(device, ChannelType::kSearch, request, std::move(handler),
                                                 deadline);
  }
}

}  // namespace TQ_QUARVEL
