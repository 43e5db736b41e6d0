#include "media/control/snapshots.h"

#include <fstream>

#include "media/control/answer_pieces.h"
#include "media/control/control_request.h"
#include "platform/code_page.h"
#include "quarvel/errors.h"
#include "session/device.h"
#include "session/requests/control_requests.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {
namespace {

using Verdict = AnswerPieces::Verdict;
using Fetch = std::function<int32_t(AnswerPieces& picture)>;

constexpr Milliseconds kFileWait{5000};
constexpr Milliseconds kBufferWait{15000};
// A picture is gathered in memory, since the delivery thread must not wait for a disk.
constexpr size_t kLargestPictureFile = size_t{64} << 20;

constexpr uint32_t kFirstForm = 0;
constexpr uint32_t kSecondForm = 1;

// A JSON answer in place of a piece. After data, kRetUnknownError only marks the end.
int32_t EndByRet(const AnswerPieces& picture, int32_t ret) {
  return ret == kRetUnknownError && !picture.Gathered().empty() ? VELTRA_OK : ControlOutcome(ret);
}

// A picture that does not fit is still received to its end, or the next request would get the rest.
Verdict TakeMiddle(AnswerPieces& picture, ByteView piece) {
  const Verdict verdict = picture.Append(piece);
  return picture.Overflowed() && !piece.empty() ? std::nullopt : verdict;
}

// A piece that is taken for data unless it is a refusal.
Verdict TakeData(AnswerPieces& picture, ByteView piece, bool last) {
  if (const int32_t ret = RetOfPiece(piece); IsKnownRefusal(ret)) return EndByRet(picture, ret);
  return last ? picture.AppendLast(piece) : TakeMiddle(picture, piece);
}

// A piece that is known to be the last, or one of a picture that ends with its last piece.
Verdict TakePicture(AnswerPieces& picture, ByteView piece, bool last) {
  if (const Verdict failure = picture.CheckErrorSize(piece)) return failure;
  return TakeData(picture, piece, last);
}

Verdict TakePictureOrRet(AnswerPieces& picture, ByteView piece, bool last) {
  const int32_t ret = RetOfPiece(piece);
  return ret == kNoRet ? TakePicture(picture, piece, last) : EndByRet(picture, ret);
}

// A relay may cut the picture, and a direct session may send it in the pieces that its headers count: either
// way it ends with the piece whose index is the count.
Verdict TakePiece(AnswerPieces& picture, const Packet& packet) {
  const bool last = packet.header.currentPacket == packet.header.totalPackets;
  return last ? TakeData(picture, packet.body, true) : TakePicture(picture, packet.body, false);
}

int32_t FetchSnapshot(const DevicePtr& device, int32_t channel, uint32_t type, Milliseconds wait,
                      AnswerPieces& picture) {
  const bool relayed = device->IsRelayed();
  const auto judge = [&](const Packet& packet) -> Verdict {
    if (relayed) return TakePiece(picture, packet);
    if (type != kFirstForm && type != kSecondForm) return std::nullopt;
    if (packet.header.totalPackets > 1) return TakePiece(picture, packet);
    return type == kFirstForm ? TakePictureOrRet(picture, packet.body, true)
                              : TakePicture(picture, packet.body, true);
  };
  return RequestPieces(device, SnapshotRequest(device->SessionId(), channel, type != kFirstForm), wait,
                       judge);
}

int32_t Gather(AnswerPieces& picture, const Fetch& fetch) {
  const int32_t outcome = fetch(picture);
  return picture.Overflowed() ? VELTRA_ERROR_BAD_REPLY : outcome;
}

int32_t IntoBuffer(MutableByteView buffer, int32_t& length, const Fetch& fetch) {
  AnswerPieces picture(buffer.size());
  const int32_t outcome = Gather(picture, fetch);
  length = picture.CopyTo(buffer);
  return outcome;
}

// The file is created first, so that no picture is taken in vain.
int32_t IntoFile(std::string_view fileName, const Fetch& fetch) {
  std::ofstream file(PathFromLocalText(fileName), std::ios::binary);
  if (!file) return kDeclined;
  AnswerPieces picture(kLargestPictureFile);
  const int32_t outcome = Gather(picture, fetch);
  file << AsText(picture.Gathered());
  file.close();
  return outcome == VELTRA_OK && !file ? VELTRA_ERROR_WRITE_FILE : outcome;
}

}  // namespace

int32_t CatchPic(const DevicePtr& device, int32_t channel, std::string_view fileName, uint32_t type) {
  return IntoFile(fileName, [&](AnswerPieces& picture) {
    return FetchSnapshot(device, channel, type, kFileWait, picture);
  });
}

int32_t CatchPicUI(const DevicePtr& device, std::string_view fileName, uint32_t screenPart) {
  return IntoFile(fileName, [&](AnswerPieces& picture) -> int32_t {
    const auto request = ScreenshotRequest(device->SessionId(), screenPart);
    if (!request) return VELTRA_ERROR_OPEN_CHANNEL;
    return RequestPieces(device, *request, kFileWait, [&](const Packet& packet) {
      const int32_t ret = RetOfPiece(packet.body);
      return ret == kNoRet ? TakeMiddle(picture, packet.body) : EndByRet(picture, ret);
    });
  });
}

int32_t CatchPicInBuffer(const DevicePtr& device, int32_t channel, MutableByteView buffer, int32_t& length,
                         uint32_t type) {
  return IntoBuffer(buffer, length, [&](AnswerPieces& picture) {
    return FetchSnapshot(device, channel, type, kBufferWait, picture);
  });
}

int32_t GetNetPic(const DevicePtr& device, const NetBreviaryPic& thumbnails, MutableByteView buffer,
                  int32_t& length) {
  return IntoBuffer(buffer, length, [&](AnswerPieces& picture) {
    return RequestPieces(
        device, ThumbnailRequest(device->SessionId(), thumbnails), kBufferWait,
        [&](const Packet& packet) { return TakePictureOrRet(picture, packet.body, !device->IsRelayed()); });
  });
}

}  // namespace TQ_QUARVEL
