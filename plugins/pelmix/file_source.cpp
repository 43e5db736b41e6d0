#include "pelmix/file_source.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace pelmix {
namespace {

constexpr size_t kBlockSize = size_t{64} * 1024;

}  // namespace

FileSource::FileSource(const char* fileName) : file_(fileName, std::ios::binary), block_(kBlockSize) {
  while (const ReaderFrame* cut = Cut()) {
    if (IsKeyFrame(*cut)) {
      auto settings = std::make_shared<const korrin::FrameCutter::Settings>(cutter_.CurrentSettings());
      if (!keyFrames_.empty() && *keyFrames_.back().settings == *settings)
        settings = keyFrames_.back().settings;
      keyFrames_.push_back({cut->offset, length_, cut->time, std::move(settings)});
    } else if (cutter_.RefersBeforeKeyFrame() && !keyFrames_.empty()) {
      keyFrames_.back().shownFrom += DurationOf(*cut);
    }
    length_ += DurationOf(*cut);
  }
  if (HasPictures()) Seek(0);
}

const ReaderFrame* FileSource::Cut() {
  while (true) {
    if (const ReaderFrame* cut = cutter_.Next()) {
      if (cut->decodable != 0) return cut;
    } else if (allRead_) {
      return nullptr;
    } else {
      file_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
      cutter_.Feed({reinterpret_cast<const uint8_t*>(block_.data()), static_cast<size_t>(file_.gcount())});
      allRead_ = !file_;
      if (allRead_) cutter_.Finish();
    }
  }
}

float FileSource::Position() const {
  const double share = static_cast<double>(position_.count()) / static_cast<double>(length_.count());
  return static_cast<float>(std::min(share, 1.0));
}

void FileSource::Seek(float position) {
  const Duration target(std::llround(static_cast<double>(length_.count()) * position));
  target_ = std::min(target, length_ - Duration(1));
  position_ = target_;
  // The first key frame also serves a target before the first picture that it shows.
  const auto startsLater = [](Duration time, const KeyFrame& frame) { return time < frame.shownFrom; };
  const auto later = std::upper_bound(keyFrames_.begin(), keyFrames_.end(), target_, startsLater);
  const KeyFrame& keyFrame = later == keyFrames_.begin() ? *later : *std::prev(later);

  nextStart_ = keyFrame.shownFrom;
  cutter_.ResumeAt(*keyFrame.settings, keyFrame.time);
  file_.clear();
  file_.seekg(static_cast<std::streamoff>(keyFrame.offset));
  allRead_ = false;
}

void FileSource::Showing(Duration start) { position_ = std::clamp(start, position_, length_); }

std::shared_ptr<const Frame> FileSource::Next() {
  const ReaderFrame* cut = Cut();
  if (cut == nullptr) return nullptr;
  const std::shared_ptr<Frame> frame = CopyFrame(cutter_, *cut, nextStart_);
  nextStart_ += frame->duration;
  frame->passedOver = nextStart_ <= target_;
  frame->seekTarget = target_;
  return frame;
}

}  // namespace pelmix
