// The sends of one connection that have not left yet, oldest first. Its owner locks it.
#pragma once

#include <cstddef>
#include <list>

#include "runtime/bytes.h"
#include "transport/auto_buffer.h"

namespace TQ_QUARVEL {

class SendQueue {
 public:
  // A send is refused when more than this many wait behind the one in flight.
  static constexpr size_t kLimit = 1000;

  bool Empty() const { return buffers_.empty(); }
  bool Full() const { return buffers_.size() > kLimit + 1; }

  // Copies the bytes, of which there is at least one.
  void Push(ByteView bytes) { buffers_.push_back(CTPAutoBuffer::Create(bytes)); }

  // What is left of the send in flight, and the buffer that it lies in.
  ByteView Front() const { return FrontBuffer()->GetData().subspan(sent_); }
  const CTPAutoBuffer::Ref& FrontBuffer() const { return buffers_.front(); }

  // That many bytes of Front have left.
  void Advance(size_t count) {
    sent_ += count;
    if (sent_ < FrontBuffer()->GetSize()) return;
    buffers_.pop_front();
    sent_ = 0;
  }

  void Clear() { *this = {}; }

 private:
  std::list<CTPAutoBuffer::Ref> buffers_;
  size_t sent_ = 0;
};

}  // namespace TQ_QUARVEL
