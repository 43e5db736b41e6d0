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

  // From 0 to 1.
  float Position() const;
  void Seek(float position);

  std::shared_ptr<const Frame> Next() override;
  bool IsComplete() const override { return true; }
  bool IsPaced() const override { return true; }
  void Restart() override { Seek(0); }

 private:
  struct KeyFrame {
    uint64_t offset;
    Duration start;
  };

  const ReaderFrame* Cut();

  std::ifstream file_;
  std::vector<char> block_;
  korrin::FrameCutter cutter_;
  bool allRead_ = false;

  std::vector<KeyFrame> keyFrames_;
  Duration length_{};

  Duration nextStart_{};
  Duration position_{};
};

}  // namespace pelmix
