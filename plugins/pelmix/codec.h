// H.264 or H.265 in and JPEG out, through FFmpeg. Each object is for one thread at a time and starts no
// thread itself.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "pelmix/source.h"

struct AVCodecContext;
struct AVFrame;

namespace pelmix {

// Never changed once it is shared.
using Picture = std::shared_ptr<AVFrame>;

// Null without memory.
Picture NewPicture(int width, int height, int pixelFormat);

// The user-data messages that came with a decoded picture, lent from it.
std::vector<std::span<const uint8_t>> UserDataOf(const AVFrame& picture);

struct CodecCloser {
  void operator()(AVCodecContext* context) const;
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecCloser>;

// A decoded picture and the frame that held it, without its bytes.
struct Decoded {
  Picture picture;
  std::shared_ptr<const Frame> frame;
};

class Decoder {
 public:
  // The pictures that are ready, in the order in which they are shown: none for damaged input, for a codec
  // that FFmpeg lacks, and while pictures are held back to be reordered. A frame of another codec than the
  // one before first gives the pictures that the old decoder holds back, and so does a frame that ends its
  // sequence once it is decoded itself.
  std::vector<Decoded> Decode(const Frame& frame);
  // At the end of the input: the pictures held back. Input after it starts afresh.
  std::vector<Decoded> Drain();
  // Forgets the pictures so far. Needed before input from another position.
  void Reset();
  // How many frames given have not yet given their picture, and still may.
  size_t Waiting() const { return waiting_.size(); }

 private:
  bool Prepare(KORRIN_Codec codec);
  void ReceiveInto(std::vector<Decoded>& pictures);

  CodecContext context_;
  KORRIN_Codec codec_ = KORRIN_CODEC_NONE;
  bool draining_ = false;
  // The frames given to the decoder whose pictures have not come out, by the number that they were given,
  // without their bytes.
  std::deque<std::pair<int64_t, std::shared_ptr<const Frame>>> waiting_;
  int64_t framesGiven_ = 0;
  std::shared_ptr<const Frame> latest_;  // stands for the frame of a picture that lost its number
};

// While one lives, FFmpeg's messages on this thread go nowhere: they are about input that the host never
// sees, and a library must not write to its host's standard error. The first one puts the player's callback
// in the place of any that the host set before; messages of other threads go to FFmpeg's default callback.
class QuietLog {
 public:
  QuietLog();
  ~QuietLog();
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

// The picture is planar YUV 4:2:0 in full range. Empty on failure.
std::vector<uint8_t> EncodeJpeg(AVFrame& picture);

}  // namespace pelmix
