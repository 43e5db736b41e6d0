// One playback: into a window or a callback, with its seeks and its speed. Any thread may call, also inside a
// callback. The operations give 0 or an error code.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/playback/recording_session.h"
#include "media/player/player_port.h"

namespace TQ_QUARVEL {

class PlayBackSession final : public RecordingSession {
 public:
  // The first file tells whether this is a playback by time, and when it begins and ends.
  PlayBackSession(int32_t loginId, const std::vector<RecordedFile>& files,
                  const RecordingReceivers& receivers, VELTRA_WINDOW window);

  // Null without a window.
  const std::shared_ptr<CPlayerPort>& Port() const { return port_; }

  int32_t Pause(bool pause) override;
  int32_t SeekSeconds(int32_t seconds);
  int32_t SeekPercent(int32_t percent);
  int32_t SetPlaySpeed(bool fast, int32_t steps);
  int32_t SetIntelligentPlay(int32_t speed, int32_t alarmTypes);

  // Both count from 0 to 1.
  float GetPlayPos() const;
  int32_t SetPlayPos(float position);

 private:
  Result<SinkPtr> MakeSink() override;
  void OnFileStarted() override;
  void Conclude(int32_t error) override;
  void Release() override;

  bool IsByTime() const { return whole_.playMode == PlayMode::kByTime; }
  int32_t ReopenAt(int64_t secondsFromStart);

  const RecordedStream whole_;  // as it was opened; positions refer to it
  const int32_t seconds_;
  const VELTRA_WINDOW window_;
  std::shared_ptr<CPlayerPort> port_;
  std::atomic<int32_t> speed_ = 0;  // steps; below 0 for slow
};

}  // namespace TQ_QUARVEL
