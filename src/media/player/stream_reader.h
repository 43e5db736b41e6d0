// One reader of the stream-reading library: bytes in, frames out. For one thread at a time.
#pragma once

#include <memory>
#include <optional>

#include "quarvel/stream.h"
#include "runtime/bytes.h"

struct KORRIN_Reader;

namespace TQ_QUARVEL {

using StreamFrameInfo = VELTRA_StreamFrameInfo;

struct StreamFrame {
  StreamFrameInfo info;  // what a frame callback receives
  bool hasContent;       // false for an empty frame and for an info frame
  bool decodable;        // false when the reader missed what the frame builds on
};

// To forget a half-read frame after a seek, assign a fresh one.
class StreamReader {
 public:
  // Throws std::bad_alloc when the library makes no reader.
  StreamReader();

  void Feed(ByteView data);

  // A picture is known to be complete only when the next frame begins. This says that none will, so that
  // NextFrame yields the last one. Feeding may go on afterwards, as with the next file of a span.
  void Finish();

  // The frame's bytes are lent until the next call on this reader.
  std::optional<StreamFrame> NextFrame();

 private:
  std::unique_ptr<KORRIN_Reader, void (*)(KORRIN_Reader*)> reader_;
};

}  // namespace TQ_QUARVEL
