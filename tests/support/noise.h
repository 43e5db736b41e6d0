// Test data in which a lost, repeated or misplaced byte shows.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace sim {

// The same bytes for the same seed, on every system.
inline std::string Noise(size_t size, uint32_t seed = 1) {
  std::minstd_rand random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
  return bytes;
}

}  // namespace sim
