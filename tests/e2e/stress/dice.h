// The stress test's source of chance. One thread at a time may use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace e2e {

class Dice {
 public:
  explicit Dice(uint32_t seed) : random_(seed) {}

  uint32_t Seed() { return static_cast<uint32_t>(random_()); }
  uint32_t Below(size_t limit) { return static_cast<uint32_t>(random_() % limit); }
  bool OneIn(size_t count) { return Below(count) == 0; }

  // Of an enumeration that ends with kCount.
  template <typename Enum>
  Enum Any() {
    return static_cast<Enum>(Below(static_cast<size_t>(Enum::kCount)));
  }

 private:
  std::mt19937 random_;
};

}  // namespace e2e
