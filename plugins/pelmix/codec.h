// H.264 or H.265 in and JPEG out, through FFmpeg. Each object is for one thread at a time and starts no
// thread itself.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "korrin/korrin.h"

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

class Decoder {
 public:
  // The next picture to show; null for damaged input, for a codec that FFmpeg lacks, and while pictures are
  // held back to be reordered. A frame of another codec than the one before starts afresh.
  Picture Decode(std::span<const uint8_t> frame, KORRIN_Codec codec);
  // At the end of the input: the pictures held back, one for each call.
  Picture Drain();
  // Forgets the pictures so far. Needed before input from another position.
  void Reset();

 private:
  bool Prepare(KORRIN_Codec codec);
  Picture Receive();

  CodecContext context_;
  KORRIN_Codec codec_ = KORRIN_CODEC_NONE;
  bool draining_ = false;
};

// The picture is planar YUV 4:2:0 in full range. Empty on failure.
std::vector<uint8_t> EncodeJpeg(AVFrame& picture);

}  // namespace pelmix
