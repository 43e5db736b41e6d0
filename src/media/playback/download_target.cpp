#include "media/playback/download_target.h"

#include <set>

#include "platform/code_page.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

// Pictures often share a second, and must not overwrite each other.
std::string UnusedName(int32_t channel, const RecordedFile& file, const std::set<std::string>& used) {
  const SystemTime& begin = file.stream.startTime;
  const std::string stem =
      FormatText("%02u_%04d%02d%02d_%02d%02d%02d", static_cast<uint32_t>(channel) + 1, begin.year,
                 begin.month, begin.day, begin.hour, begin.minute, begin.second);
  const char* extension = file.picture ? ".jpg" : ".h264";
  std::string name = stem + extension;
  for (int number = 2; used.contains(name); ++number)
    name = FormatText("%s_%d%s", stem.c_str(), number, extension);
  return name;
}

}  // namespace

DownloadTarget TargetInFolder(const std::string& folder, RecordFindInfo& span,
                              const std::vector<RecordedFile>& files, bool merge) {
  DownloadTarget target{.folder = folder, .merged = merge};
  std::set<std::string> used;
  const auto add = [&](const std::string& name) {
    used.insert(name);
    target.paths.push_back(
        LocalTextFromPath(PathFromLocalText(folder) / PathFromLocalText(name).relative_path()));
  };

  if (FieldText(span.fileName).empty())
    FillField(span.fileName, UnusedName(span.channel, files.front(), used));
  add(std::string(FieldText(span.fileName)));
  for (size_t i = 1; !merge && i < files.size(); ++i)
    add(UnusedName(files[i].stream.channel, files[i], used));
  return target;
}

}  // namespace TQ_QUARVEL
