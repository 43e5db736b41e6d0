// The requests that claim and steer the streams: live view, playback and download, talk.
// Pure functions: any thread.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/stream_records.h"
#include "session/request.h"

namespace TQ_QUARVEL {

struct LiveStream {
  int32_t channel = 0;
  int32_t streamType = 0;
  int32_t combineMode = 0;
};

Request MonitorClaimRequest(uint32_t sessionId, const LiveStream& stream);
Request MonitorControlRequest(uint32_t sessionId, const LiveStream& stream, MonitorAction action);

// One recorded file, or one span of time.
struct RecordedStream {
  int32_t channel = 0;
  std::string fileName;
  SystemTime startTime{};
  SystemTime endTime{};
  int32_t streamType = 0;
  PlayMode playMode = PlayMode::kByName;
  bool download = false;
  int32_t startValue = 0;  // goes with the claim and the start: the file type of a span
};

enum class PlayKind { kStart, kStop, kPause, kContinue, kLocate, kFast, kSlow, kRequest, kIntelligent };

Request PlayBackClaimRequest(uint32_t sessionId, const RecordedStream& stream);
// `value` is the start value, the number of speed steps or, for kIntelligent, the mask of alarm types.
Request PlayBackRequest(uint32_t sessionId, const RecordedStream& stream, PlayKind kind, int32_t value = 0,
                        int32_t speed = 0);

// What a session offers until the application sets another format.
inline constexpr AudioInFormat kDefaultTalkFormat = {128, 8000, 8, VELTRA_AUDIO_G711_ALAW};

Request TalkClaimRequest(uint32_t sessionId, const AudioInFormat& format);
// Only a start names the session's own format; a stop and a request always name the default.
Request TalkControlRequest(uint32_t sessionId, TalkAction action,
                           const AudioInFormat& format = kDefaultTalkFormat);

// Our own answer to a device that registers or claims a connection.
Request DefaultResponseRequest(uint32_t sessionId, MessageId id, bool success);

}  // namespace TQ_QUARVEL
