#include "support/script.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace TQ_QUARVEL::fuzz {
namespace {

constexpr size_t kLongestPayload = size_t{1} << 20;

// The text up to the separator, which is taken too.
std::string_view TakeUntil(std::string_view& text, char separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(text.size(), taken.size() + 1));
  return taken;
}

std::optional<int64_t> NumberIn(std::string_view text, int base = 10) {
  int64_t number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number, base);
  return result.ec == std::errc() ? std::optional(number) : std::nullopt;
}

void TakeEscape(std::string_view& text, std::string& bytes) {
  constexpr size_t kDigits = 2;
  if (text.starts_with('@') || text.starts_with('*')) {
    const bool repeat = text.front() == '*' && !bytes.empty();
    const size_t count = static_cast<uint32_t>(NumberIn(TakeUntil(text, ';').substr(1)).value_or(0));
    const size_t size = std::min(repeat ? bytes.size() + count : count, kLongestPayload);
    bytes.resize(std::max(size, bytes.size()), repeat ? bytes.back() : '\0');
  } else if (const auto byte =
                 text.size() >= kDigits ? NumberIn(text.substr(0, kDigits), 16) : std::nullopt) {
    bytes += static_cast<char>(*byte);
    text.remove_prefix(kDigits);
  }
}

}  // namespace

Line::Line(std::string_view text) : numbers_(TakeUntil(text, '|')), payload_(text) {
  verb_ = TakeUntil(numbers_, ' ');
}

int32_t Line::Number(int32_t otherwise) {
  return static_cast<int32_t>(NumberIn(TakeUntil(numbers_, ' ')).value_or(otherwise));
}

Bytes Line::Payload() const {
  std::string bytes;
  for (std::string_view text = payload_; !text.empty(); TakeEscape(text, bytes))
    bytes += TakeUntil(text, '%');
  const ByteView view = AsBytes(bytes);
  return {view.data(), view.data() + view.size()};
}

Line Script::Next() { return Line(TakeUntil(text_, '\n')); }

void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "Broken: %s\n", promise);
  std::abort();
}

void Touch(const void* data, int64_t length) {
  Require(length >= 0, "a length is not negative");
  const std::string copy(length > 0 ? static_cast<const char*>(data) : "", static_cast<size_t>(length));
  asm volatile("" : : "r"(copy.data()) : "memory");
}

}  // namespace TQ_QUARVEL::fuzz
