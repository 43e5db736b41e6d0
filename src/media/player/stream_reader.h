// One reader of the stream-reading library: bytes in, frames out. For one thread at a time.
#pragma once

#include <memory>
#include <optional>

#include "media/player/reader_library.h"
#include "quarvel/stream.h"
#include "runtime/bytes.h"

namespace TQ_QUARVEL {

using StreamFrameInfo = VELTRA_StreamFrameInfo;

struct StreamFrame {
  StreamFrameInfo info;  // what a frame callback receives
  bool hasContent;       // false for an empty frame and for an info frame
  bool decodable;        // false when the reader missed what the frame builds on
};

class StreamReader {
 public:
  // Empty when there is no library; Acquire has traced why. Throws std::bad_alloc when it makes no reader.
  static std::optional<StreamReader> Open(
      std::shared_ptr<const ReaderLibrary> library = ReaderLibrary::Acquire());

  // Another reader of the same library, which forgets a half-read frame, as after a seek.
  StreamReader Fresh() const;

  void Feed(ByteView data);

  // A picture is known to be complete only when the next frame begins. This says that none will, so that
  // NextFrame yields the last one. Feeding may go on afterwards, as with the next file of a span.
  void Finish();

  // The frame's bytes are lent until the next call on this reader.
  std::optional<StreamFrame> NextFrame();

 private:
  // The library stays loaded while a reader of it lives.
  struct Destroy {
    std::shared_ptr<const ReaderLibrary> library;
    void operator()(KORRIN_Reader* reader) const noexcept { library->destroy(reader); }
  };

  explicit StreamReader(std::shared_ptr<const ReaderLibrary> library);

  const ReaderLibrary& Library() const { return *reader_.get_deleter().library; }

  std::unique_ptr<KORRIN_Reader, Destroy> reader_;
};

}  // namespace TQ_QUARVEL
