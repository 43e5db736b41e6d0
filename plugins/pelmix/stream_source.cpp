#include "pelmix/stream_source.h"

#include <algorithm>
#include <utility>

namespace pelmix {
namespace {

size_t MemoryOf(const Frame& frame) { return sizeof frame + frame.bytes.size(); }

std::optional<Duration> SinceEpoch(const ReaderTime& time) {
  namespace chrono = std::chrono;
  if (time.year == 0) return std::nullopt;
  const chrono::sys_days day =
      chrono::year(static_cast<int>(time.year)) / chrono::month(time.month) / chrono::day(time.day);
  return chrono::milliseconds(time.millisecond) + chrono::seconds(time.second) +
         chrono::minutes(time.minute) + chrono::hours(time.hour) + day.time_since_epoch();
}

}  // namespace

void StreamSource::Run::Push(std::shared_ptr<const Frame> frame) {
  keyFrameSeen_ = keyFrameSeen_ || frame->isKey;
  if (frame->isPicture && !keyFrameSeen_) return;
  memory_ += MemoryOf(*frame);
  frames_.push_back(std::move(frame));
}

std::shared_ptr<const Frame> StreamSource::Run::Pop() {
  if (frames_.empty()) return nullptr;
  auto frame = std::move(frames_.front());
  frames_.pop_front();
  memory_ -= MemoryOf(*frame);
  return frame;
}

bool StreamSource::HasRoomFor(ByteView bytes) const {
  return waiting_.Frames().size() < framesAhead_ && waiting_.Memory() + bytes.size() <= capacity_;
}

bool StreamSource::Input(ByteView bytes) {
  if (complete_ || bytes.size() > capacity_) return false;
  if (paced_ && bytes.empty()) {
    cutter_.Finish();
    complete_ = true;
  } else if ((paced_ && !HasRoomFor(bytes)) || !cutter_.Feed(bytes)) {
    return false;
  }

  while (const ReaderFrame* cut = cutter_.Next()) {
    if (cut->decodable == 0) continue;
    const std::shared_ptr<const Frame> frame = CopyFrame(cutter_, *cut, StartOf(*cut));
    Record(*frame);
    if (frame->isKey || sinceKeyFrame_.Memory() > capacity_) sinceKeyFrame_ = {};
    sinceKeyFrame_.Push(frame);
    if (!paced_ && waiting_.Memory() > capacity_) DropWaitingFrames();
    waiting_.Push(frame);
  }
  return true;
}

// Calendar times hold where there are any, so the count stays right when the device jumps within a recording.
Duration StreamSource::StartOf(const ReaderFrame& cut) {
  const std::optional<Duration> time = SinceEpoch(cut.time);
  if (time && time != latestTime_) {
    latestTime_ = time;
    firstTime_ = firstTime_.value_or(*time - elapsed_);
    elapsed_ = std::max(*time - *firstTime_, Duration::zero());
  }
  return std::exchange(elapsed_, elapsed_ + DurationOf(cut));
}

void StreamSource::DropWaitingFrames() { waiting_ = {}; }

std::shared_ptr<const Frame> StreamSource::Next() { return waiting_.Pop(); }

void StreamSource::Restart() {
  complete_ = false;
  cutter_.Discard();
  DropWaitingFrames();
  sinceKeyFrame_ = {};
}

bool StreamSource::StartRecording(const char* fileName) {
  if (recording_.is_open()) return false;
  recording_.open(fileName, std::ios::binary);
  if (!recording_.is_open()) return false;
  recordingHasKeyFrame_ = false;
  for (const auto& frame : sinceKeyFrame_.Frames()) Record(*frame);
  return true;
}

void StreamSource::Record(const Frame& frame) {
  recordingHasKeyFrame_ = recordingHasKeyFrame_ || frame.isKey;
  if (!recording_.is_open() || !recordingHasKeyFrame_) return;
  recording_.write(reinterpret_cast<const char*>(frame.bytes.data()),
                   static_cast<std::streamsize>(frame.bytes.size()));
}

bool StreamSource::StopRecording() {
  if (!recording_.is_open()) return true;
  recording_.close();
  return !recording_.fail();
}

}  // namespace pelmix
