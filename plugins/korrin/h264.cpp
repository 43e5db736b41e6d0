/*
 * Tells from an H.264 unit without its start code what part it plays in the stream, and reads
 * picture kind, size and rate from it. The type in the first byte settles most questions; slices
 * and sequence parameters are read further through a BitReader. Fields of sequence parameters vary
 * in length, so the helpers must consume even unneeded ones in stream order, or the size and the
 * rate behind them would be misread. Nothing is remembered from one unit to the next.
 */
#include "korrin/h264.h"

#include <algorithm>
#include <array>

namespace korrin {
namespace {

enum UnitType : uint8_t {
  kSlice = 1,
  kSlicePartitionA = 2,
  kKeySlice = 5,
  kSupplement = 6,
  kSequenceParameters = 7,
  kPictureParameters = 8,
  kDelimiter = 9,
  kEndOfSequence = 10,
  kEndOfStream = 11,
  kFirstPrefix = 14,
  kLastPrefix = 18,
  kLastSpecified = 23,
};

constexpr uint8_t kForbiddenBit = 0x80;
constexpr uint8_t kTypeBits = 0x1F;
constexpr uint8_t kReferenceBits = 0x60;
// What follows the type of a delimiter in its byte: the stop bit.
constexpr uint8_t kDelimiterEnd = 0x10;

uint8_t TypeOf(ByteView header) { return header[0] & kTypeBits; }

bool IsSliceType(uint8_t type) { return type == kSlice || type == kSlicePartitionA || type == kKeySlice; }

constexpr std::array<uint32_t, 13> kHighProfiles = {44,  83,  86,  100, 110, 118, 122,
                                                    128, 134, 135, 138, 139, 244};
constexpr std::array<uint32_t, 3> kOtherProfiles = {66, 77, 88};

bool IsProfile(uint32_t profile) {
  return std::find(kHighProfiles.begin(), kHighProfiles.end(), profile) != kHighProfiles.end() ||
         std::find(kOtherProfiles.begin(), kOtherProfiles.end(), profile) != kOtherProfiles.end();
}

enum ChromaFormat : uint32_t { kMonochrome = 0, kChroma420 = 1, kChroma422 = 2, kChroma444 = 3 };

// An entry is coded as a difference from the one before, starting at 8 and wrapping at 256. A sum
// of 0 ends the list early: after a first difference of -8, no further entries of that list are in
// the stream.
void SkipScalingLists(BitReader& bits, int count) {
  constexpr int kSmallLists = 6;
  for (int list = 0; list < count; ++list) {
    if (!bits.Flag()) continue;
    const int entries = list < kSmallLists ? 16 : 64;
    uint8_t scale = 8;
    for (int entry = 0; entry < entries && scale != 0; ++entry) {
      scale = static_cast<uint8_t>(scale + bits.SignedNumber());
    }
  }
}

uint32_t ReadChromaFormat(BitReader& bits, uint32_t profile) {
  // Profiles outside this list, such as 66, carry none of the fields below; reading them anyway
  // would shift everything behind.
  if (std::find(kHighProfiles.begin(), kHighProfiles.end(), profile) == kHighProfiles.end())
    return kChroma420;
  const uint32_t chroma = bits.Number();
  if (chroma == kChroma444) bits.Flag();  // separate colour planes
  bits.SkipNumbers(2);                    // bit depths
  bits.Flag();                            // transform bypass
  if (bits.Flag()) SkipScalingLists(bits, chroma == kChroma444 ? 12 : 8);
  return chroma;
}

void SkipPictureOrder(BitReader& bits) {
  const uint32_t type = bits.Number();
  if (type == 0) bits.Number();  // width of the count
  if (type == 1) {
    bits.Flag();                      // deltas always zero
    bits.SkipNumbers(2);              // offsets
    bits.SkipNumbers(bits.Number());  // offsets of one cycle
  }
}

uint32_t ReadRate(BitReader& bits) {
  if (!bits.Flag()) return 0;  // no usability information
  SkipPictureDescription(bits);
  if (!bits.Flag()) return 0;  // no timing
  // H.264 timing counts fields, two to a picture, hence the 2: 50 ticks a second mean 25 pictures.
  return RateOf(bits, 2);
}

}  // namespace

// A sequence parameter set needs nonzero reference bits and a clear forbidden bit: 0x67 passes,
// 0x07 and 0xE7 do not.
bool H264Syntax::MayName(uint8_t firstByte) {
  return firstByte == kDelimiter ||
         ((firstByte & ~kReferenceBits) == kSequenceParameters && (firstByte & kReferenceBits) != 0);
}

bool H264Syntax::Names(ByteView start) {
  if (!MayName(start[0])) return false;
  if (TypeOf(start) == kDelimiter) return (start[1] & kTypeBits) == kDelimiterEnd;
  return IsProfile(start[1]);
}

UnitRole H264Syntax::RoleOf(ByteView header) const {
  const uint8_t type = TypeOf(header);
  if ((header[0] & kForbiddenBit) != 0 || type < kSlice || type > kLastSpecified) return UnitRole::kSkipped;
  if (IsSliceType(type)) return UnitRole::kSlice;
  switch (type) {
    case kSupplement: return UnitRole::kSupplement;
    case kSequenceParameters: return UnitRole::kSequenceParameters;
    case kPictureParameters: return UnitRole::kPictureParameters;
    case kEndOfSequence:
    case kEndOfStream: return UnitRole::kEnd;
    default: return UnitRole::kOther;
  }
}

bool H264Syntax::BeginsPicture(ByteView start) const {
  constexpr uint8_t kFirstMacroblockIsZero = 0x80;
  const uint8_t type = TypeOf(start);
  // The number of the first macroblock is an Exp-Golomb code, in which 0 is the single bit 1, so
  // the top bit behind the header is enough.
  if (IsSliceType(type)) return (start[1] & kFirstMacroblockIsZero) != 0;
  return (type >= kSupplement && type <= kDelimiter) || (type >= kFirstPrefix && type <= kLastPrefix);
}

KORRIN_VideoKind H264Syntax::KindOfSlice(ByteView unit) const {
  constexpr uint32_t kSliceTypes = 5;
  constexpr uint32_t kBidirectional = 1;
  if (TypeOf(unit) == kKeySlice) return KORRIN_VIDEO_KEY;
  BitReader bits(unit, HeaderLength());
  bits.Number();  // first macroblock
  // Slice types 5 to 9 repeat 0 to 4, so 6 is bidirectional like 1. Intra slices outside kKeySlice
  // units count as predicted.
  return bits.Number() % kSliceTypes == kBidirectional ? KORRIN_VIDEO_BIDIRECTIONAL : KORRIN_VIDEO_PREDICTED;
}

std::optional<PictureFormat> H264Syntax::ReadSequenceParameters(ByteView unit) const {
  constexpr int64_t kMacroblock = 16;
  BitReader bits(unit, HeaderLength());
  const uint32_t profile = bits.Bits(8);
  bits.Bits(16);  // constraints and level
  bits.Number();  // identifier
  const uint32_t chroma = ReadChromaFormat(bits, profile);
  bits.Number();  // width of the frame number
  SkipPictureOrder(bits);
  bits.Number();  // reference frames
  bits.Flag();    // gaps allowed

  // For 1920x1080 in whole frames, 119 and 67 give 1920 and 1088, and cropping 4 units of 2 lines
  // leaves 1080. Signed 64-bit values let an excessive crop turn negative instead of wrapping to a
  // huge size.
  int64_t width = (int64_t{bits.Number()} + 1) * kMacroblock;
  int64_t height = (int64_t{bits.Number()} + 1) * kMacroblock;
  // Without the frame-only flag the coded height is that of one field, so both the height and the
  // vertical crop unit double.
  const int64_t fields = bits.Flag() ? 1 : 2;
  height *= fields;
  if (fields == 2) bits.Flag();  // adaptive frame and field coding
  bits.Flag();                   // direct inference
  if (bits.Flag()) {
    const int64_t cropUnitX = chroma == kChroma420 || chroma == kChroma422 ? 2 : 1;
    const int64_t cropUnitY = (chroma == kChroma420 ? 2 : 1) * fields;
    for (int side = 0; side < 2; ++side) width -= cropUnitX * bits.Number();
    for (int side = 0; side < 2; ++side) height -= cropUnitY * bits.Number();
  }
  if (!bits.Good()) return std::nullopt;
  return FormatOf(width, height, ReadRate(bits));
}

}  // namespace korrin
