// Storage for slices that are freed in the order they were made, each in one piece. One thread at a time.
#pragma once

#include "runtime/bytes.h"

namespace TQ_QUARVEL {

class vfs_ring {
 public:
  // A piece is handed out only from a stretch of more than `minFree` bytes.
  vfs_ring(size_t size, size_t minFree) : storage_(size), minFree_(minFree) {}

  // Room for `length` bytes (at most half of `minFree`), or an empty view when the ring is full.
  MutableByteView Allocate(size_t length) {
    if (wrapped_ && read_ < write_) wrapped_ = false;
    if (!wrapped_ && storage_.size() - write_ <= minFree_) {
      write_ = 0;
      wrapped_ = true;
    }
    if (wrapped_ && read_ - write_ <= minFree_) return {};
    const MutableByteView piece = MutableByteView(storage_).subspan(write_, length);
    // The spare byte keeps the two positions apart, which is how the reader's wrap is noticed.
    write_ += length / kAlignment * kAlignment + kAlignment;
    return piece;
  }

  // Frees the oldest piece.
  void Release(ByteView piece) { read_ = static_cast<size_t>(piece.data() - storage_.data()) + piece.size(); }

 private:
  static constexpr size_t kAlignment = 32;

  Bytes storage_;
  size_t minFree_;
  size_t write_ = 0;
  size_t read_ = 0;
  bool wrapped_ = false;
};

}  // namespace TQ_QUARVEL
