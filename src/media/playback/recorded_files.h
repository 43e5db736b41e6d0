// What a playback or download is to fetch: one file, the files of a span, or a span as a whole.
// Any thread may call; only FindRecordFiles talks to the device, and waits.
#pragma once

#include <cstdint>
#include <vector>

#include "config/device_config.h"
#include "runtime/calendar.h"
#include "runtime/result.h"
#include "session/requests/stream_requests.h"

namespace TQ_QUARVEL {

struct RecordedFile {
  RecordedStream stream;
  int32_t sizeKib = 0;
  bool picture = false;
};

struct SpanFiles {
  std::vector<RecordedFile> files;  // never empty
  bool complete = true;             // false when the span has more files than are listed
};

RecordedFile FileOfRecord(const RecordFileInfo& record);

bool IsPictureSpan(const RecordFindInfo& span);

// The stream from `start` on, for a device that finds the files by itself.
RecordedFile SpanFrom(RecordedStream stream, const SystemTime& start);

// Never below 0.
int32_t SecondsBetween(const SystemTime& from, const SystemTime& to);

// At most 256 files, clipped to the span and of its stream type. VELTRA_ERROR_NOT_FOUND when there is none.
Result<SpanFiles> FindRecordFiles(const DevicePtr& device, const RecordFindInfo& span);

}  // namespace TQ_QUARVEL
