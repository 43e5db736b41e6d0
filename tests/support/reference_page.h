// The pages of docs/ that are generated from the library's own tables.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sim {

// Empty when the page holds `generated`; otherwise the lines that differ and how to renew the page, which is
// to run the tests that `testPattern` names with QUARVEL_UPDATE_DOCS set. That setting first replaces the
// page by `generated`.
std::string ReferencePageDifference(const std::filesystem::path& page, std::string_view generated,
                                    std::string_view testPattern);

}  // namespace sim
