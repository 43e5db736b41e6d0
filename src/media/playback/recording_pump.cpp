// The part of RecordingSession that runs on its pump thread.
#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "media/playback/recording_session.h"
#include "quarvel/errors.h"

namespace TQ_QUARVEL {
namespace {

constexpr size_t kChunkSize = 1024;
// Between two looks at whether the next file is due.
constexpr int kStepsPerBatch = 64;
constexpr Milliseconds kRetryInterval{5};

}  // namespace

void RecordingSession::Pump() {
  while (!stopped_) {
    try {
      PumpOnce();
    } catch (const std::bad_alloc&) {
      // The pump must live to report the failure and to stop the stream.
      sink_.reset();
      const std::lock_guard lock(mutex_);
      Fail(VELTRA_ERROR_NO_RESOURCES);
    }
  }
}

void RecordingSession::PumpOnce() {
  const Progress progress = DeliverBatch();
  const std::optional<Milliseconds> nextFile = TimeToNextFile();
  if (nextFile == Milliseconds::zero()) {
    StartNextFile();
  } else if (progress == Progress::kRefused) {
    OsSleep(kRetryInterval);
  } else if (progress == Progress::kEmpty && nextFile) {
    wake_.Wait(*nextFile);
  } else if (progress == Progress::kEmpty) {
    ConcludeIfOver();
    wake_.Wait();
  }
}

RecordingSession::Progress RecordingSession::DeliverBatch() {
  if (!sink_) return Progress::kEmpty;
  for (int step = 0; step < kStepsPerBatch; ++step) {
    const std::optional<Delivery> delivery = DeliverStep();
    if (!delivery) return Progress::kEmpty;
    if (delivery == Delivery::kRefused) return Progress::kRefused;
    if (delivery == Delivery::kEnded) {
      EndDelivery();
      break;
    }
  }
  return Progress::kMoved;
}

// Nothing when there is nothing to deliver.
std::optional<Delivery> RecordingSession::DeliverStep() {
  std::array<uint8_t, kChunkSize> scratch;
  const StreamFlowBuffer::Chunk chunk = flow_.Peek(scratch);
  // Done here and not by whoever seeks, so that no old chunk can slip in behind the restart.
  if (std::exchange(sinkGeneration_, chunk.generation) != chunk.generation) {
    sink_->Restart();
    sinkFinished_ = false;
  }
  if (const std::optional<Delivery> backlog = sink_->WorkOffBacklog()) return backlog;
  if (chunk.bytes.empty()) return std::nullopt;

  const Delivery delivery = sink_->Take(chunk.bytes);
  if (delivery == Delivery::kTaken) flow_.Consume(chunk);
  return delivery;
}

// Bytes that nobody takes would hold back the connection, which other streams share.
void RecordingSession::EndDelivery() {
  sink_.reset();
  const std::lock_guard lock(mutex_);
  if (stopped_) return;
  buffering_ = false;
  flow_.Reset();
  if (!KeepsData()) Fail(VELTRA_ERROR_GENERAL);
}

// Nothing while no further file is to start: a start would also end a pause.
std::optional<Milliseconds> RecordingSession::TimeToNextFile() {
  const std::lock_guard lock(mutex_);
  if (phase_ != Phase::kBetweenFiles || paused_ || flow_.IsFeedingStopped()) return std::nullopt;
  return std::max(std::chrono::ceil<Milliseconds>(nextFileAt_ - Clock::now()), Milliseconds::zero());
}

void RecordingSession::StartNextFile() {
  const std::lock_guard turn(turn_);
  if (const std::lock_guard lock(mutex_); phase_ != Phase::kBetweenFiles) return;
  const int32_t error = StartFile(index_ + 1, kStartWait);
  if (!error) return;
  givingUp_ = true;
  const std::lock_guard lock(mutex_);
  Fail(error);
}

void RecordingSession::ConcludeIfOver() {
  std::unique_lock lock(mutex_);
  const bool failed = phase_ == Phase::kFailed;
  if (concluded_ || !(failed || phase_ == Phase::kEnded)) return;
  // Whatever came since the last step has also set the event, so the pump comes back here.
  if (sink_ && (flow_.Unread() > 0 || flow_.Generation() != sinkGeneration_)) return;
  // Only a stream that is whole ends in a whole frame.
  if (sink_ && !failed && !std::exchange(sinkFinished_, true)) {
    sink_->Finish();
    wake_.Set();
    return;
  }
  concluded_ = true;
  const int32_t error = failed ? error_ : VELTRA_OK;
  lock.unlock();

  if (failed) Channel()->Close();
  Conclude(error);
  if (givingUp_) GiveUp();
}

}  // namespace TQ_QUARVEL
