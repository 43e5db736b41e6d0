// Where the bytes of a playback or download go: the player, a data callback or a frame callback.
// Only the session's pump thread calls a sink.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "media/playback/recording_callbacks.h"
#include "media/player/player_port.h"
#include "runtime/calendar.h"
#include "runtime/result.h"

namespace TQ_QUARVEL {

class StreamSink {
 public:
  virtual ~StreamSink() = default;

  // All of the bytes or none. Called only when there is no backlog.
  virtual Delivery Take(ByteView bytes) = 0;

  // Does one step of what the bytes taken so far still ask for; nothing when no step is left.
  virtual std::optional<Delivery> WorkOffBacklog() { return std::nullopt; }

  // No bytes follow, which may complete a last frame.
  virtual void Finish() {}

  // The stream jumps: forgets what is held of the old position.
  virtual void Restart() {}
};

using SinkPtr = std::unique_ptr<StreamSink>;

// The callbacks must outlive these sinks.

// Passes everything on. Null when neither a data nor a frame callback is set; VELTRA_ERROR_PLAYER when frames
// are asked for and there is no stream reader.
Result<SinkPtr> MakeDownloadSink(RecordingCallbacks& callbacks);

// Feeds the port, if there is one. Otherwise as above, but frames begin at a key frame, and each one's
// seconds since `start` are reported as the position.
Result<SinkPtr> MakePlayBackSink(RecordingCallbacks& callbacks, std::shared_ptr<CPlayerPort> port,
                                 const SystemTime& start, int32_t seconds);

}  // namespace TQ_QUARVEL
