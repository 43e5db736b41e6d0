#include "config/replies/record_file_name.h"

#include "exchange/text_scanner.h"

namespace TQ_QUARVEL {
namespace {

// From the third slash from the end, which opens the date folder.
std::string_view FromDateFolder(std::string_view path) {
  constexpr int kSlashes = 3;
  int seen = 0;
  for (size_t i = path.size(); i-- > 0;) {
    if (path[i] == '/' && ++seen == kSlashes) return path.substr(i);
  }
  return path;
}

// Counted from 1; 0 when there is none.
int32_t ChannelFolder(std::string_view path) {
  constexpr size_t kYearDigits = 4;
  constexpr size_t kDayDigits = 2;
  constexpr size_t kChannelDigits = 3;
  TextScanner scanner(FromDateFolder(path));
  const bool dated = scanner.Literal("/") && scanner.Decimal(kYearDigits) && scanner.Literal("-") &&
                     scanner.Decimal(kDayDigits) && scanner.Literal("-") && scanner.Decimal(kDayDigits) &&
                     scanner.Literal("/");
  return dated ? scanner.Decimal(kChannelDigits).value_or(0) : 0;
}

}  // namespace

RecordFileNameInfo ParseRecordFileName(std::string_view path) {
  const auto has = [path](std::string_view part) { return path.find(part) != std::string_view::npos; };
  const bool video = has("h264") || has("idximg") || has("mp4");
  if (!video && !has("jpg")) return {};
  return {.channel = ChannelFolder(path) - 1, .streamFlag = video && has("(1)") && !has("(0)") ? 1 : 0};
}

}  // namespace TQ_QUARVEL
