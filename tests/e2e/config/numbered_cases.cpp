#include "numbered_cases.h"

#include <cstdio>

namespace e2e {

CommandCase Numbered(CommandCase command) {
  // Above the flags and small numbers of a record, and below any word of text.
  constexpr uint32_t kFirst = 1000;
  std::vector<uint32_t> numbers;
  std::string json;
  for (const char letter : command.json) {
    if (letter != '@' && letter != '$') {
      json += letter;
      continue;
    }
    numbers.push_back(static_cast<uint32_t>(kFirst + numbers.size()));
    char text[16];
    std::snprintf(text, sizeof text, letter == '@' ? "%u" : "\"0x%08X\"", numbers.back());
    json += text;
  }
  command.json = json;
  command.check = [numbers, size = command.size, further = command.check](const void* record) {
    std::vector<uint32_t> words(size / sizeof(uint32_t));
    std::memcpy(words.data(), record, words.size() * sizeof(uint32_t));
    std::erase_if(words, [&numbers](uint32_t word) { return word < kFirst || word > numbers.back(); });
    EXPECT_EQ(words, numbers);
    if (further) further(record);
  };
  return command;
}

std::function<void(const void*)> Holds(size_t offset, std::vector<uint8_t> bytes) {
  return [offset, bytes](const void* record) {
    const uint8_t* held = static_cast<const uint8_t*>(record) + offset;
    EXPECT_EQ(std::vector(held, held + bytes.size()), bytes);
  };
}

}  // namespace e2e
