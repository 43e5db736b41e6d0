// Media streams in the format of docs/stream-format.md, with everything about each frame known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct FrameTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  FrameTime Plus(int64_t milliseconds) const;
  bool operator==(const FrameTime&) const = default;
};

// The values are the packet types that a frame callback is given.
enum class FrameKind { kKey = 1, kBidirectional = 2, kPredicted = 3, kAudio = 10 };

struct MediaFrame {
  FrameKind kind;
  std::string bytes;
  FrameTime time;  // audio has that of the picture before it

  bool operator==(const MediaFrame&) const = default;
};

// The last picture carries an end-of-stream mark, so a reader yields every frame without waiting for more.
// Streams can be sent one after another.
struct MediaStream {
  std::vector<MediaFrame> frames;

  std::string Bytes() const;
};

inline constexpr int kPictureWidth = 160;
inline constexpr int kPictureHeight = 120;
inline constexpr int kPicturesPerSecond = 25;
inline constexpr FrameTime kStreamStart{2016, 3, 3, 8, 0, 0, 0};

struct SyntheticOptions {
  size_t pictures = 10;
  size_t keyInterval = 5;
  size_t pictureSize = 1000;  // of the made-up content; headers come on top
  bool audio = false;         // 40 ms of it behind each picture
  FrameTime start = kStreamStart;
  int millisecondsPerPicture = 1000 / kPicturesPerSecond;  // in the frames' times
  uint32_t seed = 1;
};

// Any size, for readers only: the pictures' content is noise that no decoder can show.
MediaStream SyntheticStream(const SyntheticOptions& options = {});

enum class Codec { kH264, kH265 };
inline constexpr Codec kCodecs[] = {Codec::kH264, Codec::kH265};

std::string NameOf(Codec codec);

// Names the tests that take a codec as their parameter.
struct CodecName {
  template <typename ParamInfo>
  std::string operator()(const ParamInfo& test) const {
    return NameOf(test.param);
  }
};

inline constexpr size_t kClipPictures = 50;
inline constexpr size_t kClipKeyInterval = 10;

// Two seconds that ffmpeg encoded. Each picture is red at the top left, green at the top right, blue at the
// bottom left, and at the bottom right a grey that tells its number: see support/picture.h.
//
// Reordered, its pictures lie in the stream in another order than they are shown: in H.264 with pyramids of
// three bidirectional pictures, in H.265 with four, of which those before each key frame but the first lie
// behind it and refer to pictures before it, so that they cannot be decoded from it. The frames stay in the
// stream's order, all but key frames count as predicted, and their times follow the order shown.
MediaStream Clip(FrameTime start = kStreamStart, bool audio = false, Codec codec = Codec::kH264,
                 bool reordered = false);

// The same pictures just as an encoder with its usual settings writes them: no times, no end mark,
// bidirectional pictures and, in H.264, three slices to a picture.
std::string PlainEncoderOutput(Codec codec = Codec::kH264);

// A packet of G.711 A-law samples, as talk sends it too.
std::string AudioPacket(std::string_view samples);

// The unit that gives the next picture its time.
std::string TimeMessage(const FrameTime& time, Codec codec = Codec::kH264);

}  // namespace sim
