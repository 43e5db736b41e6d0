// What a recording's path on the device tells, as in "/2017-09-21/003/10.00.00-10.30.00[R][@1a2b][0].h264".
// Any thread may call.
#pragma once

#include <cstdint>
#include <string_view>

namespace TQ_QUARVEL {

struct RecordFileNameInfo {
  int32_t channel = 0;     // Counted from 0; -1 when the path of a video or picture names none.
  int32_t streamFlag = 0;  // 1 for a video of the second stream.
};

// All zeros for a path that is neither a video's nor a picture's.
RecordFileNameInfo ParseRecordFileName(std::string_view path);

}  // namespace TQ_QUARVEL
