#include "media/talk/talk_audio.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace TQ_QUARVEL {
namespace {

// The number of samples follows it, in 16 bits.
constexpr uint8_t kAudioTag[] = {0x00, 0x00, 0x01, 0xFA, 0x0E, 0x02};

// A code is a sign, a segment of three bits and a step of four within it.
uint8_t ALaw(int16_t sample) {
  constexpr unsigned kStepBits = 4;
  constexpr unsigned kStepMask = 0x0F;
  constexpr unsigned kUnusedLowBits = 4;
  constexpr unsigned kPositive = 0x80;
  constexpr unsigned kInvertedBits = 0x55;

  const auto magnitude = static_cast<unsigned>(std::min(std::abs(int{sample}), INT16_MAX)) >> kUnusedLowBits;
  const auto segment = static_cast<unsigned>(std::bit_width(magnitude >> kStepBits));
  const unsigned step = (segment == 0 ? magnitude : magnitude >> (segment - 1)) & kStepMask;
  return static_cast<uint8_t>(((sample < 0 ? 0 : kPositive) | segment << kStepBits | step) ^ kInvertedBits);
}

}  // namespace

Bytes TalkAudioFrame(ByteView samples) {
  constexpr size_t kHeaderSize = sizeof kAudioTag + sizeof(uint16_t);
  const size_t count = samples.size() / sizeof(int16_t);
  Bytes packet(kHeaderSize + count);
  std::ranges::copy(kAudioTag, packet.begin());
  StoreLittleEndian(packet, sizeof kAudioTag, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    packet[kHeaderSize + i] = ALaw(LoadLittleEndian<int16_t>(samples, i * sizeof(int16_t)));
  }
  return packet;
}

}  // namespace TQ_QUARVEL
