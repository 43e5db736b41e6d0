/*
 * Cuts a file into frames and lets playback begin at any position. The constructor runs the whole
 * file through the cutter once, adding up its length and indexing its key frames, and then seeks
 * to the start. Seek sets cutter, file and clock back to an indexed key frame, from which Next
 * hands out frames and marks those that end by the target as passed over.
 */
#include "pelmix/file_source.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <set>
#include <utility>

namespace pelmix {
namespace {

constexpr size_t kBlockSize = size_t{64} * 1024;

using korrin::FrameCutter;

struct ByBytes {
  bool operator()(const FrameCutter::ParameterSet& one, const FrameCutter::ParameterSet& other) const {
    if (one->size() != other->size()) return one->size() < other->size();
    return std::memcmp(one->data(), other->data(), one->size()) < 0;
  }
};

}  // namespace

FileSource::FileSource(const char* fileName) : file_(fileName, std::ios::binary), block_(kBlockSize) {
  // A file may change a set at every key frame and come back to an earlier one: the index holds each set
  // once, however many key frames use it.
  std::set<FrameCutter::ParameterSet, ByBytes> distinct;
  // As the cutter had them at the key frame before: where it still shares one, that key frame's is the same.
  std::array<FrameCutter::ParameterSet, 3> cutBefore;
  while (const ReaderFrame* cut = Cut()) {
    if (IsKeyFrame(*cut)) {
      FrameCutter::Settings current = cutter_.CurrentSettings();
      for (size_t kind = 0; kind < current.parameterSets.size(); ++kind) {
        FrameCutter::ParameterSet& set = current.parameterSets[kind];
        // Compares the cutter's own pointers, not bytes. cutBefore keeps the old set alive, so a
        // new one cannot turn up at the same address and pass for it.
        const bool unchanged = set == std::exchange(cutBefore[kind], set);
        if (unchanged && !keyFrames_.empty()) {
          set = keyFrames_.back().settings->parameterSets[kind];
        } else if (set) {
          set = *distinct.insert(set).first;
        }
      }
      auto settings = !keyFrames_.empty() && *keyFrames_.back().settings == current
                          ? keyFrames_.back().settings
                          : std::make_shared<const FrameCutter::Settings>(std::move(current));
      keyFrames_.push_back({cut->offset, length_, cut->time, std::move(settings)});
    } else if (cutter_.RefersBeforeKeyFrame() && !keyFrames_.empty()) {
      // These frames follow the key frame in the file but are left out after a seek: with two of
      // 40 ms, a key frame at 10 s shows from 10.08 s.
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
      // The last, short block sets the fail state but has been fed all the same; Finish then
      // releases what the cutter still holds, and the loop collects it.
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
  // One tick short of the end, so that a frame ending at length_ is not passed over.
  target_ = std::min(target, length_ - Duration(1));
  position_ = target_;
  // The first key frame also serves a target before the first picture that it shows.
  const auto startsLater = [](Duration time, const KeyFrame& frame) { return time < frame.shownFrom; };
  // With key frames shown from 0, 4 and 8 s and a target of 5 s, this finds the one at 8 s, and
  // the one before it is used. The index must not be empty.
  const auto later = std::upper_bound(keyFrames_.begin(), keyFrames_.end(), target_, startsLater);
  const KeyFrame& keyFrame = later == keyFrames_.begin() ? *later : *std::prev(later);

  nextStart_ = keyFrame.shownFrom;
  cutter_.ResumeAt(*keyFrame.settings, keyFrame.time);
  // Reading to the end left the fail state set, and seekg does nothing while it is.
  file_.clear();
  file_.seekg(static_cast<std::streamoff>(keyFrame.offset));
  allRead_ = false;
}

// Never moves backwards between seeks, and Duration::max() becomes length_, which Position gives
// as 1.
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
