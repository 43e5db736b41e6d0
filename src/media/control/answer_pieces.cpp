#include "media/control/answer_pieces.h"

#include <algorithm>

#include "media/control/control_request.h"
#include "quarvel/errors.h"

namespace TQ_QUARVEL {
namespace {

constexpr size_t kErrorPieceSize = 64;

}  // namespace

AnswerPieces::Verdict AnswerPieces::Append(ByteView piece) {
  if (piece.empty()) return VELTRA_OK;
  if (piece.size() > capacity_ - bytes_.size()) overflowed_ = true;
  if (overflowed_) return VELTRA_ERROR_BAD_REPLY;
  bytes_.insert(bytes_.end(), piece.begin(), piece.end());
  return std::nullopt;
}

AnswerPieces::Verdict AnswerPieces::AppendLast(ByteView piece) { return Append(piece).value_or(VELTRA_OK); }

AnswerPieces::Verdict AnswerPieces::CheckErrorSize(ByteView piece) {
  if (piece.size() != kErrorPieceSize) return std::nullopt;
  bytes_.clear();
  return VELTRA_ERROR_BAD_REPLY;
}

int32_t AnswerPieces::CopyTo(MutableByteView buffer) const {
  std::copy(bytes_.begin(), bytes_.end(), buffer.begin());
  return static_cast<int32_t>(bytes_.size());
}

int32_t RequestPieces(const DevicePtr& device, const Request& request, Milliseconds wait,
                      const std::function<AnswerPieces::Verdict(const Packet& packet)>& judge) {
  AnswerPieces::Verdict verdict;
  const int32_t error = RequestAndWait(device, request, wait, [&](const Packet& packet) {
    verdict = judge(packet);
    return verdict.has_value();
  });
  return verdict.value_or(error);
}

int32_t RetOfPiece(ByteView piece) { return ReplyEnvelope(AsText(piece)).Ret().value_or(kNoRet); }

}  // namespace TQ_QUARVEL
