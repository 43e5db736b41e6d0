// Formatted text, and the fixed character fields of records. Any thread may call.
// These count bytes; runtime/encoding.h has the forms that convert and cut between characters.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/printf_format.h"

namespace TQ_QUARVEL {

// As printf formats, at any length.
QUARVEL_PRINTF_FORMAT(1, 2) std::string FormatText(const char* format, ...);
QUARVEL_PRINTF_FORMAT(1, 0) std::string FormatTextV(const char* format, va_list arguments);

// A caller's zero-terminated text; null reads as empty.
inline std::string_view TextOrEmpty(const char* text) { return text ? text : ""; }

// The text of a field: up to its first zero, or all of it when it has none.
std::string_view FieldText(std::span<const char> field);

// Both cut the text to fit, zero the rest of the field and return the number of text bytes stored. FillField
// always keeps room for a terminating zero; with FillFieldUnterminated a long text takes the whole field.
size_t FillField(std::span<char> field, std::string_view text);
size_t FillFieldUnterminated(std::span<char> field, std::string_view text);

// Copies at most size - 1 bytes and a terminating zero, and returns the number of bytes copied. Nothing past
// that zero is written. A null source reads as empty; a null destination or a size below 1 gives 0.
int32_t StrCopyN(char* destination, const char* source, int32_t size);

}  // namespace TQ_QUARVEL
