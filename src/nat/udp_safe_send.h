// The sending half of reliable UDP: cuts messages into numbered slices and offers each for sending until it
// is acknowledged. It owns no socket and reads no clock. One thread at a time.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "nat/resend_timer.h"
#include "nat/slice.h"
#include "nat/vfs_ring.h"

namespace TQ_QUARVEL {

class CUdpSafeSendHelper {
 public:
  // Both take effect only before the first message.
  void SetMTUSize(int32_t size) { mtuSize_ = ClampSliceSize(size); }
  void SetBufSize(int32_t size) { bufSize_ = ClampBufferSize(size); }

  // The number of bytes taken; the caller offers the rest again. `first` and `last` say whether these
  // bytes begin and end a message.
  size_t PutMessage(ByteView bytes, bool first, bool last);

  // The oldest slice that is due, or an empty view. Slices stay valid until they are acknowledged.
  ByteView GetSlice(NatTime now);
  // The slices that are due, oldest first; on a slow link only nine at a time.
  std::vector<ByteView> GetSlices(NatTime now);

  void OnAck(uint32_t seq, uint32_t count, NatTime now);

  size_t GetPendingCount() const { return slices_.size(); }
  bool IsAllAcked() const { return slices_.empty(); }

  // Forgets every slice and starts again at sequence number 0.
  void RequestReset();
  void DumpState() const;

 private:
  static constexpr size_t kDefaultBufSize = 65536;

  enum class Sent { kNever, kOnce, kAgain };
  struct Slice {
    ByteView bytes;
    uint32_t seq = 0;
    Sent sent = Sent::kNever;
    NatTime sentAt = 0;
    bool due = true;  // whatever the time-out says
    bool acked = false;
  };

  void ReleaseAcked();

  size_t mtuSize_ = kDefaultSliceSize;
  size_t bufSize_ = kDefaultBufSize;
  std::optional<vfs_ring> ring_;
  std::deque<Slice> slices_;
  uint32_t nextSeq_ = 0;
  ResendTimer timer_;
};

}  // namespace TQ_QUARVEL
