// A DDNS server's answer, as the simulators write it.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

inline std::string BigEndianWords(std::initializer_list<size_t> words) {
  std::string bytes;
  for (const size_t word : words) {
    for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(word >> shift);
  }
  return bytes;
}

// The header and the prolog around the blocks of the devices.
inline std::string DdnsAnswer(const std::string& devices, uint32_t accepted = 1) {
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<DeviceMessage>\r\n" + devices + "</DeviceMessage>\r\n";
  return BigEndianWords({201, 1045, 16 + text.size(), accepted}) + text;
}

}  // namespace sim
