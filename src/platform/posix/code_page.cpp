#include "platform/code_page.h"

namespace TQ_QUARVEL {

bool IsLocalCodePageUtf8() noexcept { return true; }

bool IsLocalLeadByte(char) noexcept { return false; }

std::string ConvertUtf8ToLocal(std::string_view utf8) { return std::string(utf8); }

std::string ConvertLocalToUtf8(std::string_view local) { return std::string(local); }

std::filesystem::path PathFromLocalText(std::string_view local) { return local; }

std::string LocalTextFromPath(const std::filesystem::path& path) { return path.native(); }

}  // namespace TQ_QUARVEL
