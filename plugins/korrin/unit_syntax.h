// What cutting a stream needs to know of its units, in H.264 and in H.265. A unit is a NAL unit without its
// start code; its header is one byte in H.264 and two in H.265.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "korrin/bit_reader.h"
#include "korrin/korrin.h"

namespace korrin {

enum class UnitRole : uint8_t {
  kSkipped,  // forbidden, reserved or unspecified: not read at all
  kSlice,
  kSupplement,  // may carry the time of its picture
  kVideoParameters,
  kSequenceParameters,
  kPictureParameters,
  kEnd,    // of a sequence or of the stream: completes the picture before it
  kOther,  // a delimiter, or anything else a picture may hold
};

struct PictureFormat {
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t rate = 0;  // pictures per second, rounded; 0 when the stream does not say

  bool operator==(const PictureFormat&) const = default;
};

class UnitSyntax {
 public:
  virtual ~UnitSyntax() = default;

  virtual KORRIN_Codec Codec() const = 0;
  virtual size_t HeaderLength() const = 0;

  // Told from the header alone.
  virtual UnitRole RoleOf(ByteView header) const = 0;
  // Whether a unit that follows a slice belongs to the next picture, told from its header and one more byte.
  virtual bool BeginsPicture(ByteView start) const = 0;
  // Slices of type I count as predicted outside a key frame: decoding cannot start at them.
  virtual KORRIN_VideoKind KindOfSlice(ByteView unit) const = 0;
  // Whether a slice is of a picture that is shown before its key frame and refers to pictures before that,
  // so that it cannot be decoded where decoding starts at the key frame. Told from the header alone.
  virtual bool RefersBeforeKeyFrame(ByteView /*header*/) const { return false; }
  // Whether a slice is of a key frame at which decoding always starts afresh, so that no picture behind it
  // can use pictures before it. Told from the header alone.
  virtual bool StartsAfresh(ByteView /*header*/) const { return false; }

  virtual std::optional<PictureFormat> ReadSequenceParameters(ByteView unit) const = 0;
  // Keeps what the slices that follow need for KindOfSlice.
  virtual void ReadPictureParameters(ByteView /*unit*/) {}
  // The calendar time among the messages of a supplement unit.
  std::optional<ReaderTime> ReadTimeMessage(ByteView unit) const;
};

// A stream names its codec with a delimiter or a sequence parameter set, and in H.265 also with a video
// parameter set: this many bytes of a unit tell which one it is.
constexpr size_t kBytesThatNameACodec = 3;

// Whether a unit with this first byte may name a codec, and so needs all kBytesThatNameACodec to tell.
bool MayNameCodec(uint8_t firstByte);
// The codec that the start of a unit names, if any.
std::optional<KORRIN_Codec> NamedCodec(ByteView start);

// The video usability information of both codecs up to where they differ, behind the flag that says whether
// there is any: its shape, its colours and where its chroma lies.
void SkipPictureDescription(BitReader& bits);
// Nothing for a size that is empty or larger than the frame record holds.
std::optional<PictureFormat> FormatOf(int64_t width, int64_t height, uint32_t rate);
// Rounded to whole pictures, from the timing of the video usability information; 0 when that is nonsense.
uint32_t RateOf(BitReader& bits, uint32_t ticksPerPicture);

}  // namespace korrin
