#include "session/requests/stream_requests.h"

#include <iterator>
#include <string_view>

#include "session/requests/operation_request.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {
namespace {

// By bit number.
constexpr std::string_view kPlaybackAlarmTypeNames[] = {
    "COMMON",   "LOCALALARM", "NETALARM", "NETABORT", "IPC",     "SPEED",      "GSENSOR",
    "SERIAL",   "MOTION",     "LOSS",     "BLIND",    "PIR",     "CARDNUMBER", "PERIMETER",
    "TRIPWIRE", "ABANDUM",    "STOLEN",   "CHANGE",   "ALLALARM"};
constexpr int32_t kEveryAlarmType = 0x7FFFFFFE;

std::string AlarmTypeList(int32_t mask) {
  if (mask == kEveryAlarmType) return "ALLALARM";
  std::string list;
  for (size_t bit = 0; bit < std::size(kPlaybackAlarmTypeNames); ++bit) {
    if ((static_cast<uint32_t>(mask) >> bit & 1U) == 0) continue;
    if (!list.empty()) list += '|';
    list += kPlaybackAlarmTypeNames[bit];
  }
  return list;
}

PlayBackAction ActionOf(PlayKind kind, bool download) {
  using Action = PlayBackAction;
  switch (kind) {
    case PlayKind::kStart: break;
    case PlayKind::kStop: return download ? Action::kDownloadStop : Action::kStop;
    case PlayKind::kPause: return download ? Action::kDownloadPause : Action::kPause;
    case PlayKind::kContinue: return download ? Action::kDownloadContinue : Action::kContinue;
    case PlayKind::kLocate: return Action::kLocate;
    case PlayKind::kFast: return Action::kFast;
    case PlayKind::kSlow: return Action::kSlow;
    case PlayKind::kRequest: return Action::kRequest;
    case PlayKind::kIntelligent: return Action::kSetIntelligentType;
  }
  return download ? Action::kDownloadStart : Action::kStart;
}

Request MonitorRequest(uint32_t sessionId, MessageId id, const LiveStream& stream, MonitorAction action) {
  const MonitorControl control{.action = action,
                               .channel = stream.channel,
                               .streamType = stream.streamType,
                               .combinMode = stream.combineMode};
  return Relayable(OperationRequest(sessionId, id, Operation::kMonitor, control));
}

PlayBackControl ControlOf(const RecordedStream& stream, PlayBackAction action, int32_t value) {
  return {.action = action,
          .fileName = stream.fileName,
          .startTime = stream.startTime,
          .endTime = stream.endTime,
          .playMode = stream.playMode,
          .value = value,
          .streamType = stream.streamType};
}

std::string_view NameOfResponse(MessageId id) {
  switch (id) {
    case MessageId::kRegisterReply: return "Login";
    case MessageId::kMonitorClaimReply: return GetOperationName(Operation::kMonitor);
    case MessageId::kPlayBackClaimReply: return GetOperationName(Operation::kPlayBack);
    case MessageId::kTalkClaimReply: return GetOperationName(Operation::kTalk);
    default: return {};
  }
}

}  // namespace

Request MonitorClaimRequest(uint32_t sessionId, const LiveStream& stream) {
  return MonitorRequest(sessionId, MessageId::kMonitorClaim, stream, MonitorAction::kClaim);
}

Request MonitorControlRequest(uint32_t sessionId, const LiveStream& stream, MonitorAction action) {
  return MonitorRequest(sessionId, MessageId::kMonitor, stream, action);
}

Request PlayBackClaimRequest(uint32_t sessionId, const RecordedStream& stream) {
  return OperationRequest(sessionId, MessageId::kPlayBackClaim, Operation::kPlayBack,
                          ControlOf(stream, PlayBackAction::kClaim, stream.startValue));
}

Request PlayBackRequest(uint32_t sessionId, const RecordedStream& stream, PlayKind kind, int32_t value,
                        int32_t speed) {
  PlayBackControl control = ControlOf(stream, ActionOf(kind, stream.download), value);
  control.intelligentPlayBackSpeed = speed;
  if (kind == PlayKind::kIntelligent) control.intelligentPlayBackEvent = AlarmTypeList(value);
  Request request = OperationRequest(sessionId, MessageId::kPlayBack, Operation::kPlayBack, control);
  request.header.totalPackets = static_cast<uint8_t>(stream.channel);
  return request;
}

Request TalkClaimRequest(uint32_t sessionId, const AudioInFormat& format) {
  return OperationRequest(sessionId, MessageId::kTalkClaim, Operation::kTalk,
                          TalkControl{TalkAction::kClaim, format});
}

Request TalkControlRequest(uint32_t sessionId, TalkAction action, const AudioInFormat& format) {
  const TalkControl control{action, action == TalkAction::kStart ? format : kDefaultTalkFormat};
  return OperationRequest(sessionId, MessageId::kTalk, Operation::kTalk, control);
}

Request DefaultResponseRequest(uint32_t sessionId, MessageId id, bool success) {
  const DefaultResponse response{sessionId, success ? kRetOk : kRetUnknownError,
                                 std::string(NameOfResponse(id))};
  return {.header = {.messageId = id}, .body = TExchangeAL<DefaultResponse>::Build(response)};
}

}  // namespace TQ_QUARVEL
