#include "session/requests/control_requests.h"

#include "exchange/discovery_records.h"
#include "runtime/encoding.h"
#include "runtime/text.h"
#include "session/requests/operation_request.h"

namespace TQ_QUARVEL {

Request SnapshotRequest(uint32_t sessionId, int32_t channel, bool secondForm) {
  const MessageId id = secondForm ? MessageId::kSecondSnapshot : MessageId::kSnapshot;
  return Relayable(OperationRequest(sessionId, id, Operation::kSnap, NetSnap{channel}));
}

std::optional<Request> ScreenshotRequest(uint32_t sessionId, uint32_t part) {
  if (part != VELTRA_SCREEN_FULL && part != VELTRA_SCREEN_ACTIVE) return std::nullopt;
  return Relayable(
      NameOnlyRequest(sessionId, MessageId::kPlainSnapshot, part == VELTRA_SCREEN_FULL ? "Full" : "Active"));
}

Request ThumbnailRequest(uint32_t sessionId, const NetBreviaryPic& thumbnails) {
  return OperationRequest(sessionId, MessageId::kThumbnail, Operation::kBreviaryPic, thumbnails);
}

Request SerialWriteRequest(int32_t serialType, ByteView data) {
  const MessageId id = serialType == VELTRA_SERIAL_RS485 ? MessageId::kRs485Write : MessageId::kRs232Write;
  return {.header = {.messageId = id}, .body = std::string(AsText(data))};
}

Request SerialReadRequest(int32_t serialType, size_t size) {
  const MessageId id = serialType == VELTRA_SERIAL_RS485 ? MessageId::kRs485Read : MessageId::kRs232Read;
  return {.header = {.argument = static_cast<uint8_t>(size), .messageId = id}};
}

Request TransparentRequest(uint32_t sessionId, int32_t serialType, TransCommAction action) {
  return OperationRequest(sessionId, MessageId::kTransparent, Operation::kTrans,
                          TransparentComm{serialType, action});
}

Request UploadStartRequest(uint32_t sessionId, int32_t kind) {
  return OperationRequest(sessionId, MessageId::kUploadStart, Operation::kUploadData, UpLoadData{kind});
}

Request UploadStopRequest(uint32_t sessionId, int32_t kind) {
  return OperationRequest(sessionId, MessageId::kUploadStop, Operation::kUploadData, UpLoadData{kind});
}

Request KeyFrameRequest(int32_t channel, int32_t stream) {
  return {.header = {.totalPackets = static_cast<uint8_t>(channel),
                     .currentPacket = static_cast<uint8_t>(stream),
                     .messageId = MessageId::kMakeKeyFrame}};
}

Request LocalSearchRequest(uint32_t sessionId, int32_t protocol) {
  return OperationRequest(sessionId, MessageId::kLocalSearch, Operation::kLocalSearch,
                          LocalSearchInfo{protocol});
}

Request TalkChannelRequest(uint32_t sessionId, TalkAction action, int32_t channel) {
  return OperationRequest(sessionId, MessageId::kTalkChannel, Operation::kTalk,
                          TalkChannelAction{action, channel});
}

Request MusicFileQueryRequest(uint32_t sessionId) {
  return NameOnlyRequest(sessionId, MessageId::kMusicFileQuery, GetOperationName(Operation::kMusicFileQuery));
}

Request MusicPlayRequest(uint32_t sessionId, MusicPlay command) {
  AnsiToUtf8(FieldText(command.fileName), command.fileName);
  return OperationRequest(sessionId, MessageId::kMusicPlay, Operation::kMusicPlay, command);
}

Request ConsumerRequest(uint32_t sessionId, Consumer433DevCmd command) {
  if (command.cmd != VELTRA_433_GET_LINK_STATE) AnsiToUtf8(FieldText(command.arg2), command.arg2);
  return OperationRequest(sessionId, MessageId::kConsumerCommand, Operation::kConsumerProCmd, command);
}

}  // namespace TQ_QUARVEL
