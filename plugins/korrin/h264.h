// The little of H.264's syntax that cutting a stream needs. A unit is a NAL unit without its start code.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "korrin/korrin.h"

namespace korrin {

using ByteView = std::span<const uint8_t>;

enum class UnitType : uint8_t {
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
};

struct PictureFormat {
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t rate = 0;  // pictures per second, rounded; 0 when the stream does not say
};

inline UnitType TypeOf(uint8_t header) { return static_cast<UnitType>(header & 0x1F); }

// False for the first byte of anything that H.264 forbids or leaves unspecified.
bool IsUnitHeader(uint8_t header);
bool IsSlice(UnitType type);

// Whether a unit that follows a slice belongs to the next picture, told from its first two bytes.
bool BeginsPicture(uint8_t header, uint8_t firstPayloadByte);

// Slices of type I count as predicted outside a key frame: decoding cannot start at them.
KORRIN_VideoKind KindOfSlice(ByteView unit);

std::optional<PictureFormat> ReadSequenceParameters(ByteView unit);

// The calendar time among the messages of a supplement unit.
std::optional<ReaderTime> ReadTimeMessage(ByteView unit);

}  // namespace korrin
