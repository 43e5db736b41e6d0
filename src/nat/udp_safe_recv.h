// The receiving half of reliable UDP: puts slices back in order inside a window, acknowledges them and hands
// out whole messages. The window moves only as messages are taken, so an owner that takes none holds the
// peer back and loses nothing. It owns no socket. One thread at a time.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "nat/slice.h"

namespace TQ_QUARVEL {

class UdpSafeRecvHelper {
 public:
  using AckPacket = std::array<uint8_t, SliceHeader::kSize>;

  explicit UdpSafeRecvHelper(uint32_t firstSeq = 0) : leftLimit_(firstSeq), ackMax_(firstSeq) {}

  // Both take effect only before the first slice.
  void SetMTUSize(int32_t size) { mtuSize_ = ClampSliceSize(size); }
  void SetBufSize(int32_t size) { bufSize_ = ClampBufferSize(size); }

  // False for bytes that are no data slice. One beyond the window is dropped unacknowledged.
  bool PutSlice(ByteView slice);

  // The next message. One longer than the window could never be whole, so it comes in several pieces.
  std::optional<Bytes> GetWholeMessage();
  // The next slice in order neither begins nor continues a message: nothing more can be delivered.
  bool IsBroken() const;

  std::optional<AckPacket> GetAckPacket();
  bool IsAckEmpty() const { return pendingAcks_.empty(); }

  // Forgets every slice and expects sequence number 0 again.
  void RequestReset();
  void DumpState() const;

 private:
  static constexpr size_t kDefaultBufSize = 131072;

  struct Slot {
    std::optional<SliceHeader> header;  // none while the slot is free
    Bytes payload;
  };

  // The slot of the sequence number that lies `distance` after the next one to deliver.
  size_t SlotIndex(size_t distance) const { return (leftSlot_ + distance) % slots_.size(); }
  uint32_t RightLimit() const { return leftLimit_ + static_cast<uint32_t>(slots_.size()) - 1; }
  size_t DeliverableSlices() const;
  // For a slice inside the window; the newest one is acknowledged with the run that it ends.
  void AddAck(uint32_t seq);
  void QueueAck(uint32_t first, uint8_t count);

  size_t mtuSize_ = kDefaultSliceSize;
  size_t bufSize_ = kDefaultBufSize;
  std::vector<Slot> slots_;
  size_t leftSlot_ = 0;
  uint32_t leftLimit_;
  bool insideMessage_ = false;

  std::map<uint32_t, uint8_t> pendingAcks_;  // first sequence number -> count
  uint32_t ackMax_;
  uint16_t ackBits_ = 0;  // bit k: ackMax_ - k has arrived
};

}  // namespace TQ_QUARVEL
