// Reads the payload of a unit bit by bit. For one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

namespace korrin {

using ByteView = std::span<const uint8_t>;

// Leaves out the bytes that keep start codes from appearing in a payload. Past the end it gives zeros and is
// no longer good.
class BitReader {
 public:
  // The payload begins behind the unit's header.
  BitReader(ByteView unit, size_t headerLength) : bytes_(unit), next_(headerLength) {}

  bool Good() const { return good_; }

  bool Flag() {
    if (bitsLeft_ == 0) LoadByte();
    return (current_ >> --bitsLeft_) & 1;
  }

  // At most 32.
  uint32_t Bits(int count) {
    uint32_t value = 0;
    while (count-- > 0) value = value << 1 | uint32_t{Flag()};
    return value;
  }

  void Skip(int count) {
    while (count-- > 0 && good_) Flag();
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
  size_t next_;
  size_t zeroRun_ = 0;
  uint8_t current_ = 0;
  int bitsLeft_ = 0;
  bool good_ = true;
};

}  // namespace korrin
