#include "media/player/stream_reader.h"

#include <cstddef>
#include <new>
#include <utility>

namespace TQ_QUARVEL {
namespace {

// Any reader that stands in for the bundled one keeps its fields at these places.
static_assert(offsetof(ReaderFrame, length) == 16 && offsetof(ReaderFrame, decodable) == 20 &&
              offsetof(ReaderFrame, mediaKind) == 24 && offsetof(ReaderFrame, videoKind) == 28 &&
              offsetof(ReaderFrame, time) == 36 && offsetof(ReaderFrame, rate) == 64 &&
              offsetof(ReaderFrame, width) == 68 && offsetof(ReaderFrame, height) == 72 &&
              offsetof(ReaderFrame, number) == 76);

int32_t PacketType(const ReaderFrame& frame) {
  if (frame.mediaKind == KORRIN_MEDIA_AUDIO) return VELTRA_FRAME_AUDIO;
  if (frame.mediaKind != KORRIN_MEDIA_VIDEO) return VELTRA_FRAME_OTHER;
  switch (frame.videoKind) {
    case KORRIN_VIDEO_KEY: return VELTRA_FRAME_KEY;
    case KORRIN_VIDEO_PREDICTED: return VELTRA_FRAME_PREDICTED;
    case KORRIN_VIDEO_BIDIRECTIONAL: return VELTRA_FRAME_BIDIRECTIONAL;
    default: return VELTRA_FRAME_OTHER;
  }
}

StreamFrameInfo Describe(const ReaderFrame& frame) {
  return {.packetType = PacketType(frame),
          .data = frame.data,
          .length = frame.length,
          .year = frame.time.year,
          .month = frame.time.month,
          .day = frame.time.day,
          .hour = frame.time.hour,
          .minute = frame.time.minute,
          .second = frame.time.second,
          .millisecond = frame.time.millisecond,
          .number = frame.number,
          .rate = frame.rate,
          .width = frame.width,
          .height = frame.height};
}

}  // namespace

std::optional<StreamReader> StreamReader::Open(std::shared_ptr<const ReaderLibrary> library) {
  if (!library) return std::nullopt;
  return StreamReader(std::move(library));
}

StreamReader::StreamReader(std::shared_ptr<const ReaderLibrary> library)
    : reader_(library->create(0), Destroy{library}) {
  if (!reader_) throw std::bad_alloc();
}

StreamReader StreamReader::Fresh() const { return StreamReader(reader_.get_deleter().library); }

void StreamReader::Feed(ByteView data) {
  if (!data.empty()) Library().feed(reader_.get(), data.data(), static_cast<int32_t>(data.size()));
}

void StreamReader::Finish() {
  // A reader that gives no meaning to an empty feed must still find a pointer that it can copy from.
  const uint8_t nothing = 0;
  Library().feed(reader_.get(), &nothing, 0);
}

std::optional<StreamFrame> StreamReader::NextFrame() {
  const ReaderFrame* frame = Library().nextFrame(reader_.get());
  if (frame == nullptr) return std::nullopt;
  return StreamFrame{.info = Describe(*frame),
                     .hasContent = frame->length > 0 && frame->mediaKind != KORRIN_MEDIA_INFO,
                     .decodable = frame->decodable != 0};
}

}  // namespace TQ_QUARVEL
