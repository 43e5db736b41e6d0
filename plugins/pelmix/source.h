// Where a port's frames come from. Used under the port's lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "korrin/frame_cutter.h"

namespace pelmix {

using korrin::ByteView;
using Duration = std::chrono::microseconds;

struct Frame {
  std::vector<uint8_t> bytes;
  bool isPicture = false;
  bool isKey = false;
  KORRIN_Codec codec = KORRIN_CODEC_NONE;
  // A picture that ends its sequence or the stream: no picture that the decoder holds back waits for more.
  bool endsSequence = false;
  // Audio on the way from a key frame to the target of a seek, which is not played.
  bool passedOver = false;
  // The target of the latest seek: pictures that are over by then are decoded, but not shown. Pictures are
  // shown in another order than they are decoded, so this is told by the start of the picture shown.
  Duration seekTarget = Duration::min();
  ReaderTime time{};
  // From the beginning of the file or stream, in the order of decoding; see Decoded::start.
  Duration start{};
  Duration duration{};
};

// The pictures set the pace, so audio takes no time of its own.
inline Duration DurationOf(const ReaderFrame& frame) {
  constexpr uint32_t kUsualRate = 25;
  if (frame.mediaKind != KORRIN_MEDIA_VIDEO) return {};
  return Duration(std::chrono::seconds(1)) / (frame.rate > 0 ? frame.rate : kUsualRate);
}

inline bool IsKeyFrame(const ReaderFrame& frame) {
  return frame.mediaKind == KORRIN_MEDIA_VIDEO && frame.videoKind == KORRIN_VIDEO_KEY;
}

// A copy of the frame just cut. A key frame gets the parameter sets that it needs to stand by itself.
inline std::shared_ptr<Frame> CopyFrame(const korrin::FrameCutter& cutter, const ReaderFrame& cut,
                                        Duration start) {
  auto frame = std::make_shared<Frame>(Frame{.bytes = cutter.MissingParameterSets(),
                                             .isPicture = cut.mediaKind == KORRIN_MEDIA_VIDEO,
                                             .isKey = IsKeyFrame(cut),
                                             .codec = static_cast<KORRIN_Codec>(cut.codec),
                                             .endsSequence = cutter.EndsSequence(),
                                             .time = cut.time,
                                             .start = start,
                                             .duration = DurationOf(cut)});
  frame->bytes.insert(frame->bytes.end(), cut.data, cut.data + cut.length);
  return frame;
}

class Source {
 public:
  virtual ~Source() = default;

  // Null when a file has ended or a stream has nothing yet. The first picture is a key frame.
  virtual std::shared_ptr<const Frame> Next() = 0;

  // Whether nothing follows once Next gives null.
  virtual bool IsComplete() const = 0;

  // Whether frames are taken at their own rate rather than as they come.
  virtual bool IsPaced() const = 0;

  // A file goes back to its beginning; a stream forgets its input.
  virtual void Restart() = 0;
};

}  // namespace pelmix
