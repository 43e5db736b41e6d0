#include "media/playback/recorded_files.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "exchange/search_records.h"
#include "quarvel/errors.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

constexpr size_t kMostFiles = 256;
constexpr Milliseconds kSearchWait{20000};

VELTRA_SearchTime SearchTimeOf(const SystemTime& time) {
  return {time.year, time.month, time.day, time.hour, time.minute, time.second};
}

bool IsBefore(const SystemTime& one, const SystemTime& other) { return ToSeconds(one) < ToSeconds(other); }

// Each page begins at the last file of the one before, so it lists some files again.
Result<std::vector<RecordedFile>> ListPages(const DevicePtr& device, RecordFindInfo condition) {
  std::vector<RecordedFile> files;
  std::set<std::pair<std::string, int64_t>> listed;
  while (files.size() <= kMostFiles) {
    const auto page = Cdeviceconfig::FindFile(device, condition, kSearchWait);
    if (!page) return Failure{page.Error()};
    const size_t before = files.size();
    for (const RecordFileInfo& record : *page) {
      RecordedFile file = FileOfRecord(record);
      if (listed.emplace(file.stream.fileName, ToSeconds(file.stream.startTime)).second) {
        files.push_back(std::move(file));
      }
    }
    if (page->size() < FileList::kCapacity || files.size() == before) break;
    condition.startTime = SearchTimeOf(files.back().stream.startTime);
  }
  return files;
}

}  // namespace

RecordedFile FileOfRecord(const RecordFileInfo& record) {
  const std::string name(FieldText(record.fileName));
  return {.stream = {.channel = record.channel,
                     .fileName = name,
                     .startTime = record.startTime,
                     .endTime = record.endTime,
                     .streamType = record.streamType},
          .sizeKib = record.size,
          .picture = name.find(".jpg") != std::string::npos};
}

bool IsPictureSpan(const RecordFindInfo& span) {
  const bool byMask = (span.fileType & VELTRA_FILES_BY_MASK) == VELTRA_FILES_BY_MASK;
  return span.fileType >= VELTRA_PICTURES_ALL && !byMask;
}

RecordedFile SpanFrom(RecordedStream stream, const SystemTime& start) {
  stream.fileName = FormatText("%02d_%04d-%02d-%02d %02d:%02d:%02d", stream.channel, start.year, start.month,
                               start.day, start.hour, start.minute, start.second);
  stream.startTime = start;
  stream.playMode = PlayMode::kByTime;
  return {.stream = std::move(stream)};
}

int32_t SecondsBetween(const SystemTime& from, const SystemTime& to) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(ToSeconds(to) - ToSeconds(from), 0, std::numeric_limits<int32_t>::max()));
}

Result<SpanFiles> FindRecordFiles(const DevicePtr& device, const RecordFindInfo& span) {
  auto listed = ListPages(device, span);
  if (!listed) return Failure{listed.Error()};
  if (listed->empty()) return Failure{VELTRA_ERROR_NOT_FOUND};

  std::vector<RecordedFile> files = std::move(*listed);
  const bool complete = files.size() <= kMostFiles;
  if (!complete) files.resize(kMostFiles);
  for (RecordedFile& file : files) file.stream.streamType = span.streamType;

  RecordedStream& first = files.front().stream;
  first.startTime = std::max(first.startTime, TimeOf(span.startTime), IsBefore);
  for (RecordedStream* edge : {&first, &files.back().stream}) {
    edge->endTime = std::min(edge->endTime, TimeOf(span.endTime), IsBefore);
  }
  return SpanFiles{std::move(files), complete};
}

}  // namespace TQ_QUARVEL
