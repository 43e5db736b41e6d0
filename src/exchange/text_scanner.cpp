#include "exchange/text_scanner.h"

#include <algorithm>

namespace TQ_QUARVEL {
namespace {

constexpr uint32_t kDecimal = 10;
constexpr uint32_t kHexadecimal = 16;

// Too large for either base when the character is no digit.
uint32_t DigitValue(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'a' && character <= 'f') return character - 'a' + kDecimal;
  if (character >= 'A' && character <= 'F') return character - 'A' + kDecimal;
  return kHexadecimal;
}

}  // namespace

bool TextScanner::Literal(std::string_view expected) {
  if (!rest_.starts_with(expected)) return false;
  rest_.remove_prefix(expected.size());
  return true;
}

std::optional<int32_t> TextScanner::Decimal(size_t width) { return Number(kDecimal, width); }

std::optional<uint32_t> TextScanner::Hexadecimal(size_t width) { return Number(kHexadecimal, width); }

std::optional<uint32_t> TextScanner::Number(uint32_t base, size_t width) {
  rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\n\v\f\r"), rest_.size()));
  const std::string_view field = rest_.substr(0, width);
  const bool negative = field.starts_with('-');
  const size_t firstDigit = negative || field.starts_with('+') ? 1 : 0;

  uint32_t value = 0;
  size_t end = firstDigit;
  for (; end < field.size() && DigitValue(field[end]) < base; ++end)
    value = value * base + DigitValue(field[end]);
  if (end == firstDigit) return std::nullopt;
  rest_.remove_prefix(end);
  return negative ? 0 - value : value;
}

}  // namespace TQ_QUARVEL
