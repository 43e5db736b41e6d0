// Takes numbers and separators off the front of a lent text, as scanf would, but without needing a
// terminator or a locale. A number too large for 32 bits keeps its low bits. One thread per scanner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace TQ_QUARVEL {

class TextScanner {
 public:
  static constexpr size_t kAnyWidth = std::string_view::npos;

  explicit TextScanner(std::string_view text) : rest_(text) {}

  // True, and moves on, when the text continues with exactly this.
  bool Literal(std::string_view expected);

  // Leading blanks are skipped; then at most `width` characters are taken, a sign included.
  std::optional<int32_t> Decimal(size_t width = kAnyWidth);
  std::optional<uint32_t> Hexadecimal(size_t width = kAnyWidth);

 private:
  std::optional<uint32_t> Number(uint32_t base, size_t width);

  std::string_view rest_;
};

}  // namespace TQ_QUARVEL
