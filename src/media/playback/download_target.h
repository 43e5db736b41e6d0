// The local files that a download writes, and their names. Pure functions: any thread.
#pragma once

#include <string>
#include <vector>

#include "media/playback/recorded_files.h"

namespace TQ_QUARVEL {

// All in the local code page.
struct DownloadTarget {
  std::string folder;              // made again before each further file; empty when the caller named a file
  std::vector<std::string> paths;  // one for each recorded file, one for all when merged, or none
  bool merged = false;
};

// Also stores the first file's name in the span, unless the caller has put one there. The names consist of
// numbers, so nothing that a device says can lead out of the folder.
DownloadTarget TargetInFolder(const std::string& folder, RecordFindInfo& span,
                              const std::vector<RecordedFile>& files, bool merge);

}  // namespace TQ_QUARVEL
