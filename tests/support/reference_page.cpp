/*
 * Compares a page on disk with the text it should hold, and reports the differing lines with the
 * command that renews it. With QUARVEL_UPDATE_DOCS set, the page is written first and then read
 * back for the same comparison. LinesOf splits both texts and Difference aligns them.
 */
#include "support/reference_page.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/temp_folder.h"

namespace sim {
namespace {

constexpr size_t kShownLines = 40;

// The views point into text, which must outlive them. A final line end adds no empty line:
// "a\nb\n" and "a\nb" both give two lines, so texts can differ without any line to show.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// The lines of a longest common subsequence stay; the others are shown, "-" for the page's and "+" for the
// generated ones, numbered as in the page.
std::vector<std::string> Difference(const std::vector<std::string_view>& page,
                                    const std::vector<std::string_view>& generated) {
  const size_t rows = page.size();
  const size_t columns = generated.size();
  std::vector<size_t> kept((rows + 1) * (columns + 1), 0);  // of the lines from (i, j) on
  const auto at = [&](size_t i, size_t j) -> size_t& { return kept[i * (columns + 1) + j]; };
  // Filled from the end, because each cell needs its neighbours below and to the right. The extra
  // row and column stay 0, for a side that has run out.
  for (size_t i = rows; i-- > 0;) {
    for (size_t j = columns; j-- > 0;) {
      at(i, j) = page[i] == generated[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  std::vector<std::string> shown;
  const auto show = [&](char sign, size_t line, std::string_view text) {
    shown.push_back("line " + std::to_string(line + 1) + " " + sign + " " + std::string(text));
  };
  size_t i = 0;
  size_t j = 0;
  while (i < rows || j < columns) {
    if (i < rows && j < columns && page[i] == generated[j]) {
      ++i;
      ++j;
    } else if (i < rows && (j == columns || at(i + 1, j) >= at(i, j + 1))) {
      // On a tie the page's line goes first, so a changed line appears as "-" followed by "+".
      show('-', i, page[i]);
      ++i;
    } else {
      // The number is the place in the page where the line is missing, so several added lines in a
      // row share it.
      show('+', i, generated[j++]);
    }
  }
  return shown;
}

}  // namespace

std::string ReferencePageDifference(const std::filesystem::path& page, std::string_view generated,
                                    std::string_view testPattern) {
  if (std::getenv("QUARVEL_UPDATE_DOCS")) SaveFile(page, generated);
  const std::string written = LoadFile(page);
  if (written == generated) return {};

  const std::string name = (page.parent_path().filename() / page.filename()).generic_string();
  std::string report = name + " is out of date (- what it says, + what it should say):\n";
  const std::vector<std::string> lines = Difference(LinesOf(written), LinesOf(generated));
  for (size_t i = 0; i < std::min(lines.size(), kShownLines); ++i) report += "  " + lines[i] + "\n";
  // With 45 differing lines, 40 are shown and this counts the other 5.
  if (lines.size() > kShownLines) report += "  and " + std::to_string(lines.size() - kShownLines) + " more\n";
  if (lines.empty()) report += "  (only in its line ends)\n";
  return report + "Renew it: QUARVEL_UPDATE_DOCS=1 ctest --preset release -R " + std::string(testPattern) +
         "\n";
}

}  // namespace sim
