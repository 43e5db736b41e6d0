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
    if (IsKeyFrame(*cut)) keyFrames_.push_back({cut->offset, length_});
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
  position_ = std::min(target, length_ - Duration(1));
  const auto startsLater = [](Duration time, const KeyFrame& frame) { return time < frame.start; };
  const KeyFrame& keyFrame =
      *std::prev(std::upper_bound(keyFrames_.begin(), keyFrames_.end(), position_, startsLater));

  nextStart_ = keyFrame.start;
  cutter_.Discard();
  file_.clear();
  file_.seekg(static_cast<std::streamoff>(keyFrame.offset));
  allRead_ = false;
}

std::shared_ptr<const Frame> FileSource::Next() {
  const ReaderFrame* cut = Cut();
  if (cut == nullptr) {
    position_ = length_;
    return nullptr;
  }
  const std::shared_ptr<Frame> frame = CopyFrame(cutter_, *cut, nextStart_);
  nextStart_ += frame->duration;
  frame->passedOver = nextStart_ <= position_;
  if (frame->isPicture) position_ = std::max(position_, frame->start);
  return frame;
}

}  // namespace pelmix
