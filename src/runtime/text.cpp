#include "runtime/text.h"

#include <algorithm>
#include <cstdio>

namespace TQ_QUARVEL {

std::string FormatText(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = FormatTextV(format, arguments);
  va_end(arguments);
  return text;
}

std::string FormatTextV(const char* format, va_list arguments) {
  va_list measured;
  va_copy(measured, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measured);
  va_end(measured);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}

std::string_view FieldText(std::span<const char> field) {
  return {field.begin(), std::find(field.begin(), field.end(), '\0')};
}

size_t FillField(std::span<char> field, std::string_view text) {
  return field.empty() ? 0 : FillFieldUnterminated(field, text.substr(0, field.size() - 1));
}

size_t FillFieldUnterminated(std::span<char> field, std::string_view text) {
  const size_t length = std::min(text.size(), field.size());
  std::fill(std::copy_n(text.begin(), length, field.begin()), field.end(), '\0');
  return length;
}

int32_t StrCopyN(char* destination, const char* source, int32_t size) {
  if (!destination || size < 1) return 0;
  int32_t copied = 0;
  for (; source && copied < size - 1 && source[copied] != '\0'; ++copied)
    destination[copied] = source[copied];
  destination[copied] = '\0';
  return copied;
}

}  // namespace TQ_QUARVEL
