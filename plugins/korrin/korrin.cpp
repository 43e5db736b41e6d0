/*
 * Wraps the frame cutter in C functions and turns std::bad_alloc into null or 0, so that it does
 * not cross the interface.
 */
#include "korrin/korrin.h"

#include <memory>
#include <new>

#include "korrin/frame_cutter.h"

struct KORRIN_Reader {
  korrin::FrameCutter cutter;
};

KORRIN_Reader* KORRIN_Create(int32_t /*reserved*/) {
  try {
    return std::make_unique<KORRIN_Reader>().release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void KORRIN_Destroy(KORRIN_Reader* reader) { const std::unique_ptr<KORRIN_Reader> owned(reader); }

int32_t KORRIN_Feed(KORRIN_Reader* reader, const uint8_t* data, int32_t length) {
  if (reader == nullptr || length < 0 || (data == nullptr && length > 0)) return 0;
  try {
    // Only a length of 0, for which data may be null, ends the stream.
    if (length > 0) return reader->cutter.Feed({data, static_cast<size_t>(length)});
    reader->cutter.Finish();
    return 1;
  } catch (const std::bad_alloc&) {
    // Running out of memory may leave a step half done, so everything uncut is dropped.
    reader->cutter.Discard();
    return 0;
  }
}

const ReaderFrame* KORRIN_NextFrame(KORRIN_Reader* reader) {
  if (reader == nullptr) return nullptr;
  try {
    return reader->cutter.Next();
  } catch (const std::bad_alloc&) {
    reader->cutter.Discard();
    return nullptr;
  }
}
