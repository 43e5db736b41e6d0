// The local code page, in which the application gives and takes text: the ANSI code page on Windows, UTF-8
// elsewhere. Any thread may call. The layers above use runtime/encoding.h, which is built on this.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace TQ_QUARVEL {

bool IsLocalCodePageUtf8() noexcept;

// For a local code page other than UTF-8: whether the byte starts a character of two bytes.
bool IsLocalLeadByte(char byte) noexcept;

// Both take well-formed text. A character that the local code page lacks becomes '?'.
std::string ConvertUtf8ToLocal(std::string_view utf8);
std::string ConvertLocalToUtf8(std::string_view local);

// The way from the application's file names to the file system and back.
std::filesystem::path PathFromLocalText(std::string_view local);
std::string LocalTextFromPath(const std::filesystem::path& path);

}  // namespace TQ_QUARVEL
