#include "media/control/serial_port.h"

#include "media/control/answer_pieces.h"
#include "media/control/control_request.h"
#include "session/requests/control_requests.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kWriteWait{5000};
constexpr int32_t kRetLastPiece = kRetUnknownError;
// A read of this size is complete with its first piece.
constexpr size_t kSinglePieceSize = 5;

}  // namespace

int32_t SerialWrite(const DevicePtr& device, int32_t serialType, ByteView data) {
  return Control(device, SerialWriteRequest(serialType, data), kWriteWait);
}

int32_t SerialRead(const DevicePtr& device, int32_t serialType, MutableByteView buffer, int32_t& length) {
  AnswerPieces bytes(buffer.size());
  const auto judge = [&](const Packet& packet) -> AnswerPieces::Verdict {
    const int32_t ret = RetOfPiece(packet.body);
    if (ret == kRetLastPiece) return bytes.AppendLast(packet.body);
    if (const auto failure = bytes.CheckErrorSize(packet.body)) return failure;
    if (IsKnownRefusal(ret)) return RetCodeToError(ret);
    return buffer.size() == kSinglePieceSize ? bytes.AppendLast(packet.body) : bytes.Append(packet.body);
  };
  const int32_t outcome =
      RequestPieces(device, SerialReadRequest(serialType, buffer.size()), kControlWait, judge);
  length = bytes.CopyTo(buffer);
  return outcome;
}

}  // namespace TQ_QUARVEL
