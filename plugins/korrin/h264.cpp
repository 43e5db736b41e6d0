#include "korrin/h264.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <string_view>

namespace korrin {
namespace {

// Reads a unit's payload, leaving out the bytes that keep start codes from appearing in it. Past the end it
// gives zeros and is no longer good.
class BitReader {
 public:
  explicit BitReader(ByteView unit) : bytes_(unit) {}

  bool Good() const { return good_; }

  bool Flag() {
    if (bitsLeft_ == 0) LoadByte();
    return (current_ >> --bitsLeft_) & 1;
  }

  uint32_t Bits(int count) {
    uint32_t value = 0;
    while (count-- > 0) value = value << 1 | uint32_t{Flag()};
    return value;
  }

  // An Exp-Golomb number.
  uint32_t Number() {
    int zeros = 0;
    while (!Flag()) {
      if (++zeros == std::numeric_limits<uint32_t>::digits) {
        good_ = false;
        return 0;
      }
    }
    return (uint32_t{1} << zeros) - 1 + Bits(zeros);
  }

  int64_t SignedNumber() {
    const int64_t code = Number();
    return code % 2 == 1 ? (code + 1) / 2 : -code / 2;
  }

  void SkipNumbers(uint32_t count) {
    while (count-- > 0 && good_) Number();
  }

 private:
  static constexpr uint8_t kEscape = 3;

  void LoadByte() {
    if (zeroRun_ >= 2 && next_ < bytes_.size() && bytes_[next_] == kEscape) {
      ++next_;
      zeroRun_ = 0;
    }
    good_ = good_ && next_ < bytes_.size();
    current_ = good_ ? bytes_[next_++] : 0;
    zeroRun_ = current_ == 0 ? zeroRun_ + 1 : 0;
    bitsLeft_ = 8;
  }

  ByteView bytes_;
  size_t next_ = 1;  // behind the unit's header
  size_t zeroRun_ = 0;
  uint8_t current_ = 0;
  int bitsLeft_ = 0;
  bool good_ = true;
};

enum ChromaFormat : uint32_t { kMonochrome = 0, kChroma420 = 1, kChroma422 = 2, kChroma444 = 3 };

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
  constexpr std::array<uint32_t, 13> kHighProfiles = {44,  83,  86,  100, 110, 118, 122,
                                                      128, 134, 135, 138, 139, 244};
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
  constexpr uint32_t kExplicitAspect = 255;
  constexpr uint64_t kHighestRate = 1000;
  if (!bits.Flag()) return 0;  // no usability information
  if (bits.Flag() && bits.Bits(8) == kExplicitAspect) bits.Bits(32);
  if (bits.Flag()) bits.Flag();  // overscan
  if (bits.Flag()) {
    bits.Bits(4);                    // video format and range
    if (bits.Flag()) bits.Bits(24);  // colour description
  }
  if (bits.Flag()) bits.SkipNumbers(2);  // chroma location
  if (!bits.Flag()) return 0;            // no timing
  const uint64_t tick = bits.Bits(32);
  const uint64_t scale = bits.Bits(32);
  if (!bits.Good() || tick == 0) return 0;
  const uint64_t rate = (scale + tick) / (2 * tick);  // two ticks to a picture
  return rate <= kHighestRate ? static_cast<uint32_t>(rate) : 0;
}

// The type or the size of a supplement message.
uint64_t ReadMessageNumber(BitReader& bits) {
  constexpr uint32_t kContinued = 255;
  uint64_t sum = 0;
  uint32_t byte = 0;
  do {
    byte = bits.Bits(8);
    sum += byte;
  } while (byte == kContinued);
  return sum;
}

// '#' stands for a digit; each run of them is one field of the time.
constexpr std::string_view kTimeMessage = "QuarvelFrameTime####-##-## ##:##:##.###";

// Reads as many bytes as the pattern has, whether they match or not.
std::optional<ReaderTime> ReadTime(BitReader& bits) {
  std::array<uint32_t, 7> fields{};
  size_t field = 0;
  bool matches = true;
  for (size_t i = 0; i < kTimeMessage.size(); ++i) {
    const uint32_t byte = bits.Bits(8);
    if (kTimeMessage[i] == '#') {
      matches = matches && byte >= '0' && byte <= '9';
      fields[field] = fields[field] * 10 + (byte - '0');
    } else {
      matches = matches && byte == static_cast<uint8_t>(kTimeMessage[i]);
      if (i > 0 && kTimeMessage[i - 1] == '#') ++field;
    }
  }
  if (!matches) return std::nullopt;
  const ReaderTime time{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
  const auto date = std::chrono::year(static_cast<int>(time.year)) / std::chrono::month(time.month) /
                    std::chrono::day(time.day);
  if (!date.ok() || time.hour >= 24 || time.minute >= 60 || time.second >= 60) return std::nullopt;
  return time;
}

}  // namespace

bool IsUnitHeader(uint8_t header) {
  constexpr uint8_t kForbiddenBit = 0x80;
  constexpr int kLastSpecifiedType = 23;
  const int type = static_cast<int>(TypeOf(header));
  return (header & kForbiddenBit) == 0 && type >= 1 && type <= kLastSpecifiedType;
}

bool IsSlice(UnitType type) {
  return type == UnitType::kSlice || type == UnitType::kSlicePartitionA || type == UnitType::kKeySlice;
}

bool BeginsPicture(uint8_t header, uint8_t firstPayloadByte) {
  constexpr uint8_t kFirstMacroblockIsZero = 0x80;
  const UnitType type = TypeOf(header);
  if (IsSlice(type)) return (firstPayloadByte & kFirstMacroblockIsZero) != 0;
  return (type >= UnitType::kSupplement && type <= UnitType::kDelimiter) ||
         (type >= UnitType::kFirstPrefix && type <= UnitType::kLastPrefix);
}

KORRIN_VideoKind KindOfSlice(ByteView unit) {
  constexpr uint32_t kSliceTypes = 5;
  constexpr uint32_t kBidirectional = 1;
  if (TypeOf(unit.front()) == UnitType::kKeySlice) return KORRIN_VIDEO_KEY;
  BitReader bits(unit);
  bits.Number();  // first macroblock
  return bits.Number() % kSliceTypes == kBidirectional ? KORRIN_VIDEO_BIDIRECTIONAL : KORRIN_VIDEO_PREDICTED;
}

std::optional<PictureFormat> ReadSequenceParameters(ByteView unit) {
  constexpr int64_t kMacroblock = 16;
  BitReader bits(unit);
  const uint32_t profile = bits.Bits(8);
  bits.Bits(16);  // constraints and level
  bits.Number();  // identifier
  const uint32_t chroma = ReadChromaFormat(bits, profile);
  bits.Number();  // width of the frame number
  SkipPictureOrder(bits);
  bits.Number();  // reference frames
  bits.Flag();    // gaps allowed

  int64_t width = (int64_t{bits.Number()} + 1) * kMacroblock;
  int64_t height = (int64_t{bits.Number()} + 1) * kMacroblock;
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
  const int64_t largest = std::numeric_limits<uint16_t>::max();
  if (!bits.Good() || std::min(width, height) < 1 || std::max(width, height) > largest) return std::nullopt;
  return PictureFormat{static_cast<uint16_t>(width), static_cast<uint16_t>(height), ReadRate(bits)};
}

std::optional<ReaderTime> ReadTimeMessage(ByteView unit) {
  constexpr uint64_t kUnregisteredUserData = 5;
  BitReader bits(unit);
  while (bits.Good()) {
    const uint64_t type = ReadMessageNumber(bits);
    uint64_t size = ReadMessageNumber(bits);
    if (type == kUnregisteredUserData && size >= kTimeMessage.size()) {
      if (const auto time = ReadTime(bits)) return time;
      size -= kTimeMessage.size();
    }
    for (; size > 0 && bits.Good(); --size) bits.Bits(8);
  }
  return std::nullopt;
}

}  // namespace korrin
