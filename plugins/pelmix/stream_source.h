// Frames from bytes that the caller feeds, and their recording. The recording is written as the bytes arrive,
// so it is complete however slow the decoder is. Used under the port's lock.
#pragma once

#include <cstddef>
#include <deque>
#include <fstream>
#include <optional>

#include "pelmix/source.h"

namespace pelmix {

class StreamSource final : public Source {
 public:
  explicit StreamSource(size_t capacity) : capacity_(capacity) {}

  void SetPaced(bool paced) { paced_ = paced; }
  void SetFramesAhead(size_t frames) { framesAhead_ = frames; }

  // A paced stream refuses input while it has enough. A live one cannot wait: when the decoder falls behind
  // by the whole capacity, it jumps to the next key frame. No bytes complete a paced stream, which then
  // refuses input until it is restarted.
  bool Input(ByteView bytes);
  void DropWaitingFrames();

  bool StartRecording(const char* fileName);
  bool StopRecording();

  std::shared_ptr<const Frame> Next() override;
  bool IsComplete() const override { return complete_; }
  bool IsPaced() const override { return paced_; }
  void Restart() override;

 private:
  // Frames in order, whose pictures begin with a key frame.
  class Run {
   public:
    // Leaves out a picture that lacks its key frame.
    void Push(std::shared_ptr<const Frame> frame);
    std::shared_ptr<const Frame> Pop();
    const std::deque<std::shared_ptr<const Frame>>& Frames() const { return frames_; }
    size_t Memory() const { return memory_; }

   private:
    std::deque<std::shared_ptr<const Frame>> frames_;
    size_t memory_ = 0;
    bool keyFrameSeen_ = false;
  };

  // Few, so that the device is held back soon after a pause or a change of speed.
  static constexpr size_t kUsualFramesAhead = 4;

  bool HasRoomFor(ByteView bytes) const;
  Duration StartOf(const ReaderFrame& cut);
  void Record(const Frame& frame);

  const size_t capacity_;
  bool paced_ = false;
  bool complete_ = false;
  size_t framesAhead_ = kUsualFramesAhead;
  korrin::FrameCutter cutter_;
  Run waiting_;

  Duration elapsed_{};
  std::optional<Duration> firstTime_;
  std::optional<Duration> latestTime_;

  Run sinceKeyFrame_;
  std::ofstream recording_;
  bool recordingHasKeyFrame_ = false;
};

}  // namespace pelmix
