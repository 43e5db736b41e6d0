// The header of reliable UDP's slices and acknowledgements, and the limits both ends share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "runtime/bytes.h"

namespace TQ_QUARVEL {

inline constexpr int32_t kDefaultSliceSize = 1400;
inline constexpr int32_t kMinSliceSize = 50;
inline constexpr int32_t kMaxSliceSize = 1440;
inline constexpr int32_t kMinSliceBufferSize = 8192;
inline constexpr int32_t kMaxSliceBufferSize = 262'144;

inline size_t ClampSliceSize(int32_t size) { return std::clamp(size, kMinSliceSize, kMaxSliceSize); }
inline size_t ClampBufferSize(int32_t size) {
  return std::clamp(size, kMinSliceBufferSize, kMaxSliceBufferSize);
}

// -1, 0 or 1 as `a` comes before, equals or follows `b`; numbers far apart are taken to have wrapped.
inline int32_t SeqCompare(uint32_t a, uint32_t b) {
  constexpr uint32_t kWrapDistance = 100001;
  if (a == b) return 0;
  const bool wrapped = std::max(a, b) - std::min(a, b) >= kWrapDistance;
  return (a > b) != wrapped ? 1 : -1;
}

struct SliceHeader {
  static constexpr size_t kSize = 12;
  static constexpr std::string_view kMagic = "KQIP";
  enum Flag : uint8_t { kAck = 1, kData = 2, kFirst = 4, kLast = 8 };

  uint32_t seq = 0;
  uint8_t count = 1;  // in an acknowledgement: how many numbers it covers, from `seq` on
  uint8_t flags = 0;

  // Nothing for bytes that are too few or lack the magic.
  static std::optional<SliceHeader> Read(ByteView bytes) {
    if (bytes.size() < kSize || !AsText(bytes).starts_with(kMagic)) return std::nullopt;
    return SliceHeader{LoadLittleEndian<uint32_t>(bytes, 4), bytes[8], bytes[9]};
  }

  void Write(MutableByteView bytes) const {
    std::ranges::copy(kMagic, bytes.begin());
    StoreLittleEndian(bytes, 4, seq);
    bytes[8] = count;
    bytes[9] = flags;
    StoreLittleEndian<uint16_t>(bytes, 10, 0);
  }

  bool Has(Flag flag) const { return (flags & flag) != 0; }
};

}  // namespace TQ_QUARVEL
