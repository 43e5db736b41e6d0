/*
 * Sorts H.265 units by the type and layer in their two-byte header, and reads on through a
 * BitReader for picture kind, size and rate. ReadPictureParameters stores by identifier how many
 * spare bits slice headers have, and KindOfSlice needs that number to reach the slice type, so
 * picture parameters must be read before the slices that use them. Sequence parameters are
 * consumed field by field in stream order, because the layout of later fields depends on earlier
 * ones and the rate stands behind them.
 */
#include "korrin/h265.h"

#include <algorithm>

namespace korrin {
namespace {

enum UnitType : uint8_t {
  kFirstSkippedLeadingSlice = 8,
  kLastSkippedLeadingSlice = 9,
  kLastOrdinarySlice = 9,
  kFirstKeySlice = 16,
  kLastLinkBreakingSlice = 18,
  kLastKeySlice = 21,
  kVideoParameters = 32,
  kSequenceParameters = 33,
  kPictureParameters = 34,
  kDelimiter = 35,
  kEndOfSequence = 36,
  kEndOfStream = 37,
  kFiller = 38,
  kPrefixSupplement = 39,
  kSuffixSupplement = 40,
};

constexpr uint8_t kForbiddenBit = 0x80;
constexpr uint8_t kTemporalBits = 0x07;
constexpr uint8_t kDelimiterEnd = 0x10;   // the stop bit behind the type of picture
constexpr uint8_t kBaseLayerOnly = 0x0C;  // of a video parameter set: the base layer is inside and available
constexpr uint8_t kTemporalOnly = 0x01;   // the second byte of a header of the base layer, sub-layer 0
constexpr int kMostSubLayers = 7;

uint8_t TypeOf(ByteView header) { return (header[0] >> 1) & 0x3F; }

bool IsSliceType(uint8_t type) {
  return type <= kLastOrdinarySlice || (type >= kFirstKeySlice && type <= kLastKeySlice);
}

bool IsKeyType(uint8_t type) { return type >= kFirstKeySlice && type <= kLastKeySlice; }

// The flags of all sub-layers come before the data of the first, hence the two arrays. Flags and
// padding fill 16 bits whenever subLayers is not 0: for 2, that is 4 bits of flags and 12 of
// padding. The caller must have bounded subLayers, since the arrays have 8 slots.
void SkipProfileTierLevel(BitReader& bits, uint32_t subLayers) {
  constexpr int kProfileBits = 88;
  constexpr int kLevelBits = 8;
  constexpr uint32_t kSubLayerSlots = 8;
  bits.Skip(kProfileBits + kLevelBits);
  std::array<bool, kSubLayerSlots> profiles{};
  std::array<bool, kSubLayerSlots> levels{};
  for (uint32_t layer = 0; layer < subLayers; ++layer) {
    profiles[layer] = bits.Flag();
    levels[layer] = bits.Flag();
  }
  if (subLayers > 0) bits.Skip(2 * static_cast<int>(kSubLayerSlots - subLayers));
  for (uint32_t layer = 0; layer < subLayers; ++layer) {
    bits.Skip((profiles[layer] ? kProfileBits : 0) + (levels[layer] ? kLevelBits : 0));
  }
}

void SkipScalingLists(BitReader& bits) {
  constexpr int kSizes = 4;
  constexpr int kMatrices = 6;
  constexpr int kMostCoefficients = 64;
  for (int size = 0; size < kSizes; ++size) {
    // The largest size has just matrices 0 and 3, hence the step of 3, which also applies after
    // the continue below.
    for (int matrix = 0; matrix < kMatrices && bits.Good(); matrix += size == kSizes - 1 ? 3 : 1) {
      if (!bits.Flag()) {
        bits.Number();  // predicted from another matrix
        continue;
      }
      if (size > 1) bits.SignedNumber();  // the DC coefficient
      // Gives 16, 64, 64 and 64 for the four sizes: the two largest are sent as 64 values besides
      // their DC coefficient.
      const int coefficients = std::min(kMostCoefficients, 1 << (4 + 2 * size));
      for (int coefficient = 0; coefficient < coefficients && bits.Good(); ++coefficient) bits.SignedNumber();
    }
  }
}

// False for more sets or pictures than the standard allows.
bool SkipShortTermReferenceSets(BitReader& bits) {
  constexpr uint32_t kMostSets = 64;
  constexpr uint32_t kMostPictures = 16;
  const uint32_t count = bits.Number();
  // This limit also keeps the index of every set within the array.
  if (count > kMostSets) return false;
  std::array<uint32_t, kMostSets> pictures{};
  for (uint32_t set = 0; set < count && bits.Good(); ++set) {
    if (set > 0 && bits.Flag()) {  // predicted from the set before
      bits.Flag();                 // sign of the difference
      bits.Number();               // its size
      // There is one entry more than the previous set has pictures. Behind a set of 2, the three
      // entries 1, 01 and 00 make a new set of 2. The second flag of an entry is in the stream
      // only after a 0, which the short circuit of || follows.
      for (uint32_t picture = 0; picture <= pictures[set - 1] && bits.Good(); ++picture) {
        // Used by the picture itself, or else perhaps by later ones.
        if (bits.Flag() || bits.Flag()) ++pictures[set];
      }
    } else {
      const uint32_t before = bits.Number();
      const uint32_t after = bits.Number();
      if (before > kMostPictures || after > kMostPictures) return false;
      for (uint32_t picture = 0; picture < before + after && bits.Good(); ++picture) {
        bits.Number();  // distance
        bits.Flag();    // used
      }
      pictures[set] = before + after;
    }
  }
  return bits.Good();
}

bool SkipLongTermReferences(BitReader& bits, int orderBits) {
  constexpr uint32_t kMostPictures = 32;
  if (!bits.Flag()) return true;
  const uint32_t count = bits.Number();
  if (count > kMostPictures) return false;
  // For 2 references and order counts of 8 bits this skips 2 * 9 = 18 bits. The limit on count
  // keeps the product small enough for an int.
  bits.Skip(static_cast<int>(count) * (orderBits + 1));  // order counts, and whether each is used
  return bits.Good();
}

uint32_t ReadRate(BitReader& bits) {
  if (!bits.Flag()) return 0;  // no usability information
  SkipPictureDescription(bits);
  bits.Skip(3);                          // neutral chroma, fields, field information
  if (bits.Flag()) bits.SkipNumbers(4);  // default display window
  if (!bits.Flag()) return 0;            // no timing
  return RateOf(bits, 1);
}

}  // namespace

bool H265Syntax::MayName(uint8_t firstByte) {
  // The type is not masked here, so a set forbidden bit makes it 64 or more and nothing matches.
  // 0x40, 0x42 and 0x46 pass.
  const uint8_t type = firstByte >> 1;
  return (firstByte & 1) == 0 &&
         (type == kVideoParameters || type == kSequenceParameters || type == kDelimiter);
}

// Reads up to the third byte, so start must have at least three once its first byte passes
// MayName.
bool H265Syntax::Names(ByteView start) {
  if (!MayName(start[0])) return false;
  switch (TypeOf(start)) {
    case kVideoParameters: return start[1] == kTemporalOnly && (start[2] & kBaseLayerOnly) == kBaseLayerOnly;
    case kSequenceParameters: return start[1] == kTemporalOnly && ((start[2] >> 1) & 7) < kMostSubLayers;
    default: return start[1] >= 1 && start[1] <= kTemporalBits && (start[2] & 0x1F) == kDelimiterEnd;
  }
}

UnitRole H265Syntax::RoleOf(ByteView header) const {
  // The layer number has six bits: the lowest of the first byte and the top five of the second.
  const bool baseLayer = (header[0] & 1) == 0 && (header[1] >> 3) == 0;
  if ((header[0] & kForbiddenBit) != 0 || !baseLayer || (header[1] & kTemporalBits) == 0)
    return UnitRole::kSkipped;
  const uint8_t type = TypeOf(header);
  if (IsSliceType(type)) return UnitRole::kSlice;
  switch (type) {
    case kVideoParameters: return UnitRole::kVideoParameters;
    case kSequenceParameters: return UnitRole::kSequenceParameters;
    case kPictureParameters: return UnitRole::kPictureParameters;
    case kPrefixSupplement: return UnitRole::kSupplement;
    case kEndOfSequence:
    case kEndOfStream: return UnitRole::kEnd;
    case kDelimiter:
    case kFiller:
    case kSuffixSupplement: return UnitRole::kOther;
    default: return UnitRole::kSkipped;
  }
}

bool H265Syntax::BeginsPicture(ByteView start) const {
  constexpr uint8_t kFirstSegment = 0x80;
  const uint8_t type = TypeOf(start);
  if (IsSliceType(type)) return (start[HeaderLength()] & kFirstSegment) != 0;
  // End, filler and suffix supplement units belong to the picture before them, so they do not
  // begin one.
  return (type >= kVideoParameters && type <= kDelimiter) || type == kPrefixSupplement;
}

KORRIN_VideoKind H265Syntax::KindOfSlice(ByteView unit) const {
  constexpr uint32_t kBidirectional = 0;
  // Key slices must be settled first: their headers have one more flag before the parameter set
  // identifier, which the reading below does not expect.
  if (IsKeyType(TypeOf(unit))) return KORRIN_VIDEO_KEY;
  BitReader bits(unit, HeaderLength());
  // Where a picture's first segment is missing, its type is not known.
  if (!bits.Flag()) return KORRIN_VIDEO_PREDICTED;
  const uint32_t parameters = bits.Number();
  if (parameters >= kPictureParameterSets) return KORRIN_VIDEO_PREDICTED;
  // Without this skip the spare bits would be read as the slice type. The count is 0 until a
  // picture parameter set with this identifier has been read.
  bits.Skip(extraSliceBits_[parameters]);
  return bits.Number() == kBidirectional ? KORRIN_VIDEO_BIDIRECTIONAL : KORRIN_VIDEO_PREDICTED;
}

bool H265Syntax::RefersBeforeKeyFrame(ByteView header) const {
  const uint8_t type = TypeOf(header);
  return type >= kFirstSkippedLeadingSlice && type <= kLastSkippedLeadingSlice;
}

bool H265Syntax::StartsAfresh(ByteView header) const {
  const uint8_t type = TypeOf(header);
  return type >= kFirstKeySlice && type <= kLastLinkBreakingSlice;
}

void H265Syntax::ReadPictureParameters(ByteView unit) {
  BitReader bits(unit, HeaderLength());
  const uint32_t identifier = bits.Number();
  bits.Number();  // sequence parameter set
  bits.Skip(2);   // dependent segments, output flag
  const auto extraBits = static_cast<uint8_t>(bits.Bits(3));
  // A set that cannot be read, or an identifier above 63, leaves the table as it was; otherwise
  // the new count replaces the one under its identifier.
  if (bits.Good() && identifier < kPictureParameterSets) extraSliceBits_[identifier] = extraBits;
}

std::optional<PictureFormat> H265Syntax::ReadSequenceParameters(ByteView unit) const {
  enum ChromaFormat : uint32_t { kChroma420 = 1, kChroma422 = 2, kChroma444 = 3 };
  constexpr uint32_t kLongestOrderCount = 16;  // in bits
  BitReader bits(unit, HeaderLength());
  bits.Skip(4);  // video parameter set
  const uint32_t subLayers = bits.Bits(3);
  bits.Flag();  // temporal nesting
  // The field counts sub-layers beyond the first, so 0 to 6 are valid. 7 has to be refused before
  // it sets the layout of what follows.
  if (subLayers >= kMostSubLayers) return std::nullopt;
  SkipProfileTierLevel(bits, subLayers);
  bits.Number();  // identifier
  const uint32_t chroma = bits.Number();
  if (chroma == kChroma444) bits.Flag();  // separate colour planes

  int64_t width = bits.Number();
  int64_t height = bits.Number();
  if (bits.Flag()) {
    const int64_t cropUnitX = chroma == kChroma420 || chroma == kChroma422 ? 2 : 1;
    const int64_t cropUnitY = chroma == kChroma420 ? 2 : 1;
    for (int side = 0; side < 2; ++side) width -= cropUnitX * bits.Number();
    for (int side = 0; side < 2; ++side) height -= cropUnitY * bits.Number();
  }
  bits.SkipNumbers(2);  // bit depths
  // The stream holds the length less 4, so a 4 means 8 bits. Clamping before the addition keeps
  // the result between 4 and 16 whatever number was read.
  const auto orderBits = static_cast<int>(std::min(bits.Number(), kLongestOrderCount - 4) + 4);
  const bool orderingOfEachSubLayer = bits.Flag();
  // With subLayers at 2 this is 9 numbers if each sub-layer has its own, or 3 if they share one
  // group.
  bits.SkipNumbers(3 * (orderingOfEachSubLayer ? subLayers + 1 : 1));  // buffering, reordering, latency
  bits.SkipNumbers(6);  // sizes of coding and transform blocks, depths of transforms
  // The second flag is in the stream only when the first is set, so the short circuit of && is
  // needed to stay in step.
  if (bits.Flag() && bits.Flag()) SkipScalingLists(bits);
  bits.Skip(2);  // asymmetric motion, adaptive offsets
  if (bits.Flag()) {
    bits.Skip(8);  // bit depths of pulse code modulation
    bits.SkipNumbers(2);
    bits.Flag();
  }
  if (!SkipShortTermReferenceSets(bits) || !SkipLongTermReferences(bits, orderBits)) return std::nullopt;
  bits.Skip(2);  // temporal motion vectors, strong smoothing
  // Tested before the rate is read, so a failure in the usability information does not discard the
  // size at this point.
  if (!bits.Good()) return std::nullopt;
  return FormatOf(width, height, ReadRate(bits));
}

}  // namespace korrin
