// Frames from a file, from any position. Used under the port's lock.
#pragma once

#include <fstream>

#include "pelmix/source.h"

namespace pelmix {

class FileSource final : public Source {
 public:
  // Reads the file through once, to learn its length in time and where its key frames are.
  explicit FileSource(const char* fileName);

  bool HasPictures() const { return !keyFrames_.empty(); }

  // From 0 to 1: the target of the latest seek, or the start of a later picture shown, or 1 at the end.
  float Position() const;
  void Seek(float position);
  // A picture from that start on is shown; Duration::max() when the last one has been.
  void Showing(Duration start);

  std::shared_ptr<const Frame> Next() override;
  bool IsComplete() const override { return true; }
  bool IsPaced() const override { return true; }
  void Restart() override { Seek(0); }

 private:
  struct KeyFrame {
    uint64_t offset;
    // Of the first picture shown where decoding begins here. Pictures that are shown before the key frame
    // and cannot be decoded from it are left out then, and come after it in the file.
    Duration shownFrom;
    ReaderTime time;
    // Where they have not changed, key frames share them.
    std::shared_ptr<const korrin::FrameCutter::Settings> settings;
  };

  const ReaderFrame* Cut();

  std::ifstream file_;
  std::vector<char> block_;
  korrin::FrameCutter cutter_;
  bool allRead_ = false;

  std::vector<KeyFrame> keyFrames_;
  Duration length_{};

  Duration nextStart_{};
  Duration target_{};
  Duration position_{};
};

}  // namespace pelmix
