// Bytes that outlive the call that supplied them: a queued send, a keep-alive packet. They never change, so
// any thread may share them.
#pragma once

#include <memory>

#include "runtime/bytes.h"

namespace TQ_QUARVEL {

class CTPAutoBuffer {
 public:
  using Ref = std::shared_ptr<const CTPAutoBuffer>;

  // A copy of the bytes; null when there are none.
  static Ref Create(ByteView bytes) {
    return bytes.empty() ? nullptr : std::make_shared<CTPAutoBuffer>(bytes);
  }

  explicit CTPAutoBuffer(ByteView bytes) : bytes_(bytes.begin(), bytes.end()) {}

  ByteView GetData() const { return bytes_; }
  size_t GetSize() const { return bytes_.size(); }

 private:
  Bytes bytes_;
};

}  // namespace TQ_QUARVEL
