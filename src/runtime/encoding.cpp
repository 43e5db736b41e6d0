#include "runtime/encoding.h"

#include <cstdint>

#include "platform/code_page.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

struct ByteRange {
  uint8_t first;
  uint8_t last;

  constexpr bool Holds(char byte) const {
    return first <= static_cast<uint8_t>(byte) && static_cast<uint8_t>(byte) <= last;
  }
};

constexpr ByteRange kAscii{0x00, 0x7F};
constexpr ByteRange kContinuation{0x80, 0xBF};

// The narrower second bytes rule out overlong forms, surrogates and values beyond U+10FFFF.
constexpr struct {
  ByteRange lead;
  ByteRange second;
  size_t length;
} kUtf8Sequences[] = {
    {{0xC2, 0xDF}, kContinuation, 2}, {{0xE0, 0xE0}, {0xA0, 0xBF}, 3},  {{0xE1, 0xEC}, kContinuation, 3},
    {{0xED, 0xED}, {0x80, 0x9F}, 3},  {{0xEE, 0xEF}, kContinuation, 3}, {{0xF0, 0xF0}, {0x90, 0xBF}, 4},
    {{0xF1, 0xF3}, kContinuation, 4}, {{0xF4, 0xF4}, {0x80, 0x8F}, 4},
};

// The length of the character with which a non-empty text starts; 0 when it starts with none.
using CharacterLength = size_t(std::string_view text);

size_t Utf8CharacterLength(std::string_view text) {
  if (kAscii.Holds(text[0])) return 1;
  for (const auto& sequence : kUtf8Sequences) {
    if (!sequence.lead.Holds(text[0])) continue;
    if (text.size() < sequence.length || !sequence.second.Holds(text[1])) return 0;
    for (const char byte : text.substr(1, sequence.length - 1)) {
      if (!kContinuation.Holds(byte)) return 0;
    }
    return sequence.length;
  }
  return 0;
}

size_t AnsiCharacterLength(std::string_view text) {
  if (IsLocalCodePageUtf8()) return Utf8CharacterLength(text);
  if (!IsLocalLeadByte(text[0])) return 1;
  return text.size() > 1 ? 2 : 0;
}

std::string WholeCharacters(std::string_view text, CharacterLength lengthOf) {
  std::string whole;
  whole.reserve(text.size());
  while (!text.empty()) {
    const size_t length = lengthOf(text);
    whole += text.substr(0, length);
    text.remove_prefix(length > 0 ? length : 1);
  }
  return whole;
}

std::string_view Cut(std::string_view text, size_t maxBytes, CharacterLength lengthOf) {
  if (text.size() <= maxBytes) return text;
  for (size_t kept = 0;;) {
    const size_t length = lengthOf(text.substr(kept));
    const size_t next = kept + (length > 0 ? length : 1);
    if (next > maxBytes) return text.substr(0, kept);
    kept = next;
  }
}

size_t FillWithCharacters(std::span<char> field, std::string_view text, CharacterLength lengthOf) {
  return field.empty() ? 0 : FillField(field, Cut(text, field.size() - 1, lengthOf));
}

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) {
  return ConvertUtf8ToLocal(WholeCharacters(utf8, Utf8CharacterLength));
}

std::string AnsiToUtf8(std::string_view ansi) {
  return ConvertLocalToUtf8(WholeCharacters(ansi, AnsiCharacterLength));
}

size_t Utf8ToAnsi(std::string_view utf8, std::span<char> field) {
  return FillWithCharacters(field, Utf8ToAnsi(utf8), AnsiCharacterLength);
}

size_t AnsiToUtf8(std::string_view ansi, std::span<char> field) {
  return FillWithCharacters(field, AnsiToUtf8(ansi), Utf8CharacterLength);
}

std::string_view CutUtf8(std::string_view utf8, size_t maxBytes) {
  return Cut(utf8, maxBytes, Utf8CharacterLength);
}

}  // namespace TQ_QUARVEL
