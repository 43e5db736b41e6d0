// The table of docs/errors.md is written from quarvel/errors.h and the list of refusals. Run this test with
// QUARVEL_UPDATE_DOCS set to renew it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "session/ret_codes.h"
#include "support/reference_page.h"
#include "support/temp_folder.h"

namespace TQ_QUARVEL {
namespace {

constexpr std::string_view kTableHead = "| Code | Constant | Ret | Meaning |\n|---|---|---|---|\n";
constexpr int32_t kHighestRet = 9999;

std::string RetsOf(int32_t code) {
  std::string list;
  for (int32_t ret = 0; ret <= kHighestRet; ++ret) {
    if (IsKnownRefusal(ret) && RetCodeToError(ret) == code)
      list += (list.empty() ? "" : ", ") + std::to_string(ret);
  }
  return list;
}

std::string TableRows() {
  std::istringstream header(sim::LoadFile(QUARVEL_ERROR_HEADER));
  std::string rows;
  std::string meaning;
  for (std::string word; header >> word;) {
    if (word == "/**") {
      meaning.clear();
      while (header >> word && word != "*/") meaning += word == "*" ? "" : word + " ";
    } else if (word == "VELTRA_OK" || word.starts_with("VELTRA_ERROR_")) {
      char equals = 0;
      int32_t code = 0;
      EXPECT_TRUE(header >> equals >> code) << word << " has no value";
      rows += "| " + std::to_string(code) + " | `" + word + "` | " + RetsOf(code) + " | " + meaning + "|\n";
      meaning.clear();
    }
  }
  return rows;
}

TEST(ErrorReference, ShowsEveryCodeAndRefusal) {
  const std::string written = sim::LoadFile(QUARVEL_ERROR_REFERENCE);
  const std::string page = written.substr(0, written.find(kTableHead)).append(kTableHead) + TableRows();
  const std::string difference =
      sim::ReferencePageDifference(QUARVEL_ERROR_REFERENCE, page, "ErrorReference");
  EXPECT_TRUE(difference.empty()) << difference;
}

}  // namespace
}  // namespace TQ_QUARVEL
