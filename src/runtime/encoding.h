// Text between the application's local code page ("ANSI") and the UTF-8 that devices speak. Any thread may
// call. Bytes that form no character are dropped; a character that the local code page lacks becomes '?'.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace TQ_QUARVEL {

std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

// Into a fixed field: cut between characters, terminated, the rest zeroed. Both return the length stored. The
// text may lie in the field itself.
size_t Utf8ToAnsi(std::string_view utf8, std::span<char> field);
size_t AnsiToUtf8(std::string_view ansi, std::span<char> field);

// The longest start of the text that has at most maxBytes and splits no character.
std::string_view CutUtf8(std::string_view utf8, size_t maxBytes);

}  // namespace TQ_QUARVEL
