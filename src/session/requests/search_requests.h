// The requests that search a device's recordings, log and calendar. Pure functions: any thread.
#pragma once

#include <cstdint>

#include "runtime/calendar.h"
#include "session/request.h"

namespace TQ_QUARVEL {

// Each search reads the members it needs.
struct ChannelSearchInfo {
  int32_t channel = 0;  // of a search by time: the mask of the low channels
  int32_t highChannel = 0;
  int32_t fileType = 0;  // of a log search: the log type
  SystemTime beginTime{};
  SystemTime endTime{};
  int32_t logPosition = 0;
  int32_t sync = 0;
  uint32_t streamType = 0;  // of a search by time: that of the low channels
  uint32_t highStreamType = 0;
};

Request SearchConditionRequest(uint32_t sessionId, const ChannelSearchInfo& search);
Request SearchByTimeRequest(uint32_t sessionId, const ChannelSearchInfo& search);
Request NetSearchByTimeRequest(uint32_t sessionId, const ChannelSearchInfo& search);
Request LogSearchRequest(uint32_t sessionId, const ChannelSearchInfo& search);
Request CalendarSearchRequest(uint32_t sessionId, const ChannelSearchInfo& search);

}  // namespace TQ_QUARVEL
