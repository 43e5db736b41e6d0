/*
 * Hands the stream's bytes to a player port, straight to the data callback, or to a stream reader
 * whose frames go to the frame callback. The two Make functions choose the sink. Between calls a
 * sink remembers only what is unfinished: an end that the player has not played out, or a frame
 * that the application has not taken. The caller works that off step by step before it offers more
 * bytes, and Restart forgets it.
 */
#include "media/playback/stream_sinks.h"

#include <utility>

#include "media/playback/recorded_files.h"
#include "media/player/stream_reader.h"
#include "quarvel/errors.h"

namespace TQ_QUARVEL {
namespace {

class PlayerSink final : public StreamSink {
 public:
  explicit PlayerSink(std::shared_ptr<CPlayerPort> port) : port_(std::move(port)) {}

  Delivery Take(ByteView bytes) override {
    return port_->InputData(bytes) ? Delivery::kTaken : Delivery::kRefused;
  }

  // An application stops when it hears of the end, so that waits for the last picture.
  std::optional<Delivery> WorkOffBacklog() override {
    // InputEnd doubles as the question whether the last picture has been shown. After Finish got
    // true, false here means that pictures are still to come, so the step is refused; the next
    // true ends the wait. A player that does not know this end answers true again at once.
    ending_ = ending_ && !port_->InputEnd();
    return ending_ ? std::optional(Delivery::kRefused) : std::nullopt;
  }

  void Finish() override { ending_ = port_->InputEnd(); }

  void Restart() override {
    ending_ = false;
    port_->ResetBuffer();
  }

 private:
  const std::shared_ptr<CPlayerPort> port_;
  bool ending_ = false;
};

class DataSink final : public StreamSink {
 public:
  explicit DataSink(RecordingCallbacks& callbacks) : callbacks_(callbacks) {}

  Delivery Take(ByteView bytes) override { return callbacks_.OfferData(bytes); }

 private:
  RecordingCallbacks& callbacks_;
};

class FrameSink : public StreamSink {
 public:
  FrameSink(RecordingCallbacks& callbacks, StreamReader reader)
      : callbacks_(callbacks), reader_(std::move(reader)) {}

  Delivery Take(ByteView bytes) override {
    reader_.Feed(bytes);
    return Delivery::kTaken;
  }

  // One call into the application per step, since any of them may seek.
  std::optional<Delivery> WorkOffBacklog() override {
    // A refused frame stays in waiting_ and is offered again at the next step. The reader moves on
    // only once it is taken.
    if (waiting_) {
      const Delivery delivery = callbacks_.OfferFrame(*waiting_);
      if (delivery == Delivery::kTaken) waiting_.reset();
      return delivery;
    }
    const auto frame = reader_.NextFrame();
    if (!frame) return std::nullopt;
    // A dropped frame counts as a step too, so that the caller goes on to the next one.
    if (Admit(*frame)) waiting_ = frame->info;
    return Delivery::kTaken;
  }

  void Finish() override { reader_.Finish(); }

  void Restart() override {
    // Goes first, since it refers to bytes in the reader that is replaced next.
    waiting_.reset();
    reader_ = reader_.Fresh();
  }

 protected:
  RecordingCallbacks& Callbacks() { return callbacks_; }

 private:
  virtual bool Admit(const StreamFrame& /*frame*/) { return true; }

  RecordingCallbacks& callbacks_;
  StreamReader reader_;
  std::optional<StreamFrameInfo> waiting_;  // its bytes lie in the reader, which is left alone meanwhile
};

std::optional<SystemTime> TimeOf(const StreamFrameInfo& frame) {
  constexpr uint32_t kFirstYear = 1900;
  constexpr uint32_t kMonths = 12;
  constexpr uint32_t kMostDays = 31;
  if (frame.year < kFirstYear || frame.month < 1 || frame.month > kMonths || frame.day < 1 ||
      frame.day > kMostDays) {
    return std::nullopt;
  }
  return SystemTime{.year = static_cast<int32_t>(frame.year),
                    .month = static_cast<int32_t>(frame.month),
                    .day = static_cast<int32_t>(frame.day),
                    .hour = static_cast<int32_t>(frame.hour),
                    .minute = static_cast<int32_t>(frame.minute),
                    .second = static_cast<int32_t>(frame.second)};
}

class PlayBackFrameSink final : public FrameSink {
 public:
  PlayBackFrameSink(RecordingCallbacks& callbacks, StreamReader reader, const SystemTime& start,
                    int32_t seconds)
      : FrameSink(callbacks, std::move(reader)), start_(start), seconds_(seconds) {}

  void Restart() override {
    FrameSink::Restart();
    // After a jump, frames are dropped again until a key frame comes.
    keyFrameSeen_ = false;
  }

 private:
  bool Admit(const StreamFrame& frame) override {
    // The reader marks each picture that cannot be decoded, also the few behind a key frame that need
    // pictures before it, while those after them can: such a picture is dropped alone.
    if (!frame.hasContent || !frame.decodable) return false;
    keyFrameSeen_ = keyFrameSeen_ || frame.info.packetType == VELTRA_FRAME_KEY;
    if (!keyFrameSeen_) return false;
    // Reached once per frame, before its first offer, so a refused frame does not report its
    // position twice. A frame without a usable date, such as month 0, still goes out, only without
    // a position.
    if (const auto time = TimeOf(frame.info))
      Callbacks().ReportPosition(seconds_, SecondsBetween(start_, *time));
    return true;
  }

  const SystemTime start_;
  const int32_t seconds_;
  bool keyFrameSeen_ = false;
};

}  // namespace

Result<SinkPtr> MakeDownloadSink(RecordingCallbacks& callbacks) {
  // With both callbacks set, data wins and no reader is opened. An empty SinkPtr is a success with
  // nothing to feed, unlike the Failure below.
  if (callbacks.Receivers().data.function) return SinkPtr(std::make_unique<DataSink>(callbacks));
  if (!callbacks.Receivers().frame.function) return SinkPtr();
  auto reader = StreamReader::Open();
  if (!reader) return Failure{VELTRA_ERROR_PLAYER};
  return SinkPtr(std::make_unique<FrameSink>(callbacks, std::move(*reader)));
}

Result<SinkPtr> MakePlayBackSink(RecordingCallbacks& callbacks, std::shared_ptr<CPlayerPort> port,
                                 const SystemTime& start, int32_t seconds) {
  // The start and the seconds matter only to the frame sink at the end.
  if (port) return SinkPtr(std::make_unique<PlayerSink>(std::move(port)));
  if (callbacks.Receivers().data.function) return SinkPtr(std::make_unique<DataSink>(callbacks));
  auto reader = StreamReader::Open();
  if (!reader) return Failure{VELTRA_ERROR_PLAYER};
  return SinkPtr(std::make_unique<PlayBackFrameSink>(callbacks, std::move(*reader), start, seconds));
}

}  // namespace TQ_QUARVEL
