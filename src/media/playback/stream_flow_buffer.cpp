#include "media/playback/stream_flow_buffer.h"

#include <algorithm>
#include <utility>

namespace TQ_QUARVEL {

StreamFlowBuffer::StreamFlowBuffer(StateCallback onState, RoomCallback onRoom)
    : onState_(std::move(onState)), onRoom_(std::move(onRoom)) {}

bool StreamFlowBuffer::Input(ByteView data) {
  if (data.empty()) return false;
  const std::lock_guard lock(mutex_);
  if (data.size() > kCapacity - unread_) {
    refusedLength_ = data.size();
    return false;
  }
  if (!ring_) ring_ = std::make_unique_for_overwrite<uint8_t[]>(kCapacity);

  const size_t writeOffset = (readOffset_ + unread_) % kCapacity;
  const size_t beforeWrap = std::min(data.size(), kCapacity - writeOffset);
  std::copy_n(data.data(), beforeWrap, ring_.get() + writeOffset);
  std::copy_n(data.data() + beforeWrap, data.size() - beforeWrap, ring_.get());
  unread_ += data.size();
  CheckMarks();
  return true;
}

StreamFlowBuffer::Chunk StreamFlowBuffer::Peek(MutableByteView scratch) const {
  const std::lock_guard lock(mutex_);
  const size_t length = std::min(scratch.size(), unread_);
  const size_t beforeWrap = std::min(length, kCapacity - readOffset_);
  std::copy_n(ring_.get() + readOffset_, beforeWrap, scratch.data());
  std::copy_n(ring_.get(), length - beforeWrap, scratch.data() + beforeWrap);
  return {scratch.first(length), generation_};
}

bool StreamFlowBuffer::Consume(const Chunk& chunk) {
  const std::lock_guard lock(mutex_);
  if (chunk.generation != generation_) return false;
  const size_t length = std::min(chunk.bytes.size(), unread_);
  unread_ -= length;
  // Starting over when empty keeps a stream that is read promptly within the ring's first pages.
  readOffset_ = unread_ == 0 ? 0 : (readOffset_ + length) % kCapacity;
  CheckMarks();
  return true;
}

void StreamFlowBuffer::Reset() {
  const std::lock_guard lock(mutex_);
  readOffset_ = 0;
  unread_ = 0;
  ++generation_;
  CheckMarks();
}

void StreamFlowBuffer::Hold() {
  const std::lock_guard lock(mutex_);
  SetFlags(full_, true);
}

void StreamFlowBuffer::Release() {
  const std::lock_guard lock(mutex_);
  SetFlags(full_, false);
}

size_t StreamFlowBuffer::Unread() const {
  const std::lock_guard lock(mutex_);
  return unread_;
}

uint64_t StreamFlowBuffer::Generation() const {
  const std::lock_guard lock(mutex_);
  return generation_;
}

bool StreamFlowBuffer::IsFeedingStopped() const {
  const std::lock_guard lock(mutex_);
  return full_ || held_;
}

void StreamFlowBuffer::SetFlags(bool full, bool held) {
  const bool wasStopped = full_ || held_;
  const bool stopped = full || held;
  full_ = full;
  held_ = held;
  if (stopped != wasStopped && onState_) onState_(stopped);
}

void StreamFlowBuffer::CheckMarks() {
  SetFlags(full_ ? unread_ > kLowMark : unread_ >= kHighMark, held_);
  if (refusedLength_ > 0 && refusedLength_ <= kCapacity - unread_) {
    refusedLength_ = 0;
    if (onRoom_) onRoom_();
  }
}

}  // namespace TQ_QUARVEL
