#include "platform/code_page.h"

#include <windows.h>

namespace TQ_QUARVEL {
namespace {

std::wstring Widen(UINT codePage, std::string_view text) {
  const auto convert = [&](wchar_t* out, size_t room) {
    return static_cast<size_t>(MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()),
                                                   out, static_cast<int>(room)));
  };
  std::wstring wide(convert(nullptr, 0), L'\0');
  convert(wide.data(), wide.size());
  return wide;
}

std::string Narrow(UINT codePage, std::wstring_view wide) {
  // A best fit would turn look-alikes in a device's text into real quotes and path separators.
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const auto convert = [&](char* out, size_t room) {
    return static_cast<size_t>(WideCharToMultiByte(codePage, flags, wide.data(),
                                                   static_cast<int>(wide.size()), out, static_cast<int>(room),
                                                   nullptr, nullptr));
  };
  std::string text(convert(nullptr, 0), '\0');
  convert(text.data(), text.size());
  return text;
}

}  // namespace

bool IsLocalCodePageUtf8() noexcept { return GetACP() == CP_UTF8; }

bool IsLocalLeadByte(char byte) noexcept { return IsDBCSLeadByte(static_cast<BYTE>(byte)); }

std::string ConvertUtf8ToLocal(std::string_view utf8) { return Narrow(GetACP(), Widen(CP_UTF8, utf8)); }

std::string ConvertLocalToUtf8(std::string_view local) { return Narrow(CP_UTF8, Widen(GetACP(), local)); }

std::filesystem::path PathFromLocalText(std::string_view local) { return Widen(GetACP(), local); }

std::string LocalTextFromPath(const std::filesystem::path& path) { return Narrow(GetACP(), path.native()); }

}  // namespace TQ_QUARVEL
