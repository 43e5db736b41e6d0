/*
 * Reads what H.264 and H.265 units have in common: a time carried among supplement messages, the
 * codec that the first bytes of a unit name, and the shared part of the video usability
 * information with the frame rate. SkipPictureDescription and RateOf move on the reader they are
 * given, so their calls must follow the order of the fields in the stream.
 */
#include "korrin/unit_syntax.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <string_view>

#include "korrin/h264.h"
#include "korrin/h265.h"

namespace korrin {
namespace {

// The type or the size of a supplement message.
uint64_t ReadMessageNumber(BitReader& bits) {
  constexpr uint32_t kContinued = 255;
  uint64_t sum = 0;
  uint32_t byte = 0;
  // Bytes are added up until one is below 255: 255, 255, 10 gives 520, and 255 itself is written
  // as 255, 0.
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
      // The first character behind a run moves on to the next field; the last run has none behind
      // it, so field stays at 6.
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

std::optional<ReaderTime> UnitSyntax::ReadTimeMessage(ByteView unit) const {
  constexpr uint64_t kUnregisteredUserData = 5;
  BitReader bits(unit, HeaderLength());
  while (bits.Good()) {
    const uint64_t type = ReadMessageNumber(bits);
    uint64_t size = ReadMessageNumber(bits);
    if (type == kUnregisteredUserData && size >= kTimeMessage.size()) {
      if (const auto time = ReadTime(bits)) return time;
      // ReadTime has used exactly this many bytes even when it found no time, so only the rest is
      // left to skip.
      size -= kTimeMessage.size();
    }
    // The size comes from the stream and may exceed the unit, so running out of bits ends the loop
    // too.
    for (; size > 0 && bits.Good(); --size) bits.Bits(8);
  }
  return std::nullopt;
}

bool MayNameCodec(uint8_t firstByte) {
  return H264Syntax::MayName(firstByte) || H265Syntax::MayName(firstByte);
}

std::optional<KORRIN_Codec> NamedCodec(ByteView start) {
  if (H264Syntax::Names(start)) return KORRIN_CODEC_H264;
  if (H265Syntax::Names(start)) return KORRIN_CODEC_H265;
  return std::nullopt;
}

void SkipPictureDescription(BitReader& bits) {
  constexpr uint32_t kExplicitAspect = 255;
  if (bits.Flag() && bits.Bits(8) == kExplicitAspect) bits.Bits(32);
  if (bits.Flag()) bits.Flag();  // overscan
  if (bits.Flag()) {
    bits.Bits(4);                    // video format and range
    if (bits.Flag()) bits.Bits(24);  // colour description
  }
  if (bits.Flag()) bits.SkipNumbers(2);  // chroma location
}

std::optional<PictureFormat> FormatOf(int64_t width, int64_t height, uint32_t rate) {
  const int64_t largest = std::numeric_limits<uint16_t>::max();
  // Checked before the casts, which would wrap: 65535 is kept, 65536 gives nothing.
  if (std::min(width, height) < 1 || std::max(width, height) > largest) return std::nullopt;
  return PictureFormat{static_cast<uint16_t>(width), static_cast<uint16_t>(height), rate};
}

uint32_t RateOf(BitReader& bits, uint32_t ticksPerPicture) {
  constexpr uint64_t kHighestRate = 1000;
  const uint64_t tick = bits.Bits(32);
  const uint64_t scale = bits.Bits(32);
  if (!bits.Good() || tick == 0) return 0;
  const uint64_t picture = tick * ticksPerPicture;
  // Adding half the divisor rounds to the nearest: tick 1001, scale 60000 and 2 ticks per picture
  // give 122002 / 4004, which is 30. ticksPerPicture must not be 0.
  const uint64_t rate = (2 * scale + picture) / (2 * picture);
  return rate <= kHighestRate ? static_cast<uint32_t>(rate) : 0;
}

}  // namespace korrin
