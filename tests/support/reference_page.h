// The pages of docs/ that are generated from the library's own tables.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace sim {

// What the page holds. With QUARVEL_UPDATE_DOCS set, it is first replaced by `generated`.
inline std::string LoadReferencePage(const std::filesystem::path& page, std::string_view generated) {
  if (std::getenv("QUARVEL_UPDATE_DOCS")) SaveFile(page, generated);
  return LoadFile(page);
}

}  // namespace sim
