// Cuts a byte stream into frames, in place: bytes are received straight into its buffer and lent from there.
// It owns no socket and no lock. The buffer is as large as a stream of ordinary frames needs, larger only
// while a large frame comes in, and given back on request when nothing is in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/bytes.h"
#include "transport/packet.h"

namespace TQ_QUARVEL {

// One unit of the stream.
struct Frame {
  enum class Form { kPlain, kRelayed, kRelayMessage };

  Form form = Form::kPlain;
  ByteView bytes;

  // None for a relay's own message and for a header without the head flag.
  std::optional<Packet> AsPacket() const;
};

class PacketAssembler {
 public:
  // What becomes of a frame whose header announces the limit or more.
  enum class Oversize {
    kSkip,    // its bytes are dropped as they come, and the frames after it are cut as before
    kRefuse,  // nothing more is cut or taken: the stream is not what its sender may send
  };

  static constexpr size_t kFrameLimit = 786'432;  // a frame of this size or more is never delivered
  static constexpr size_t kLeastRoom = 65'536;    // any datagram fits
  // What a busy stream holds, so that with the rest of what a stream needs it stays within 256 KiB: room for
  // long reads beside an unfinished frame. Reads fill it from the start again once every frame in it has been
  // taken, so no more is ever touched.
  static constexpr size_t kStreamCapacity = size_t{240} * 1024;
  // An unfinished frame of the largest size, and the room beside it.
  static constexpr size_t kLargestCapacity = kFrameLimit - 1 + kLeastRoom;

  // Whether frames that begin like the relay's tag have a relay header.
  void SetRelay(bool relay) { relay_ = relay; }

  // A lower limit also keeps the buffer small: the limit and the room for one read beside it. A header
  // without the head flag is noise and is skipped whatever the policy.
  void SetFrameLimit(size_t limit, Oversize oversize);
  // Since a header announced too much under kRefuse, the first one or one that LookAhead found. Then there
  // is no room, and no frame beyond the ones before that header.
  bool IsRefused() const { return refusedAt_.has_value(); }
  // Under kRefuse, while a first frame waits: reads the headers of the whole frames behind it, for one that
  // is refused. For a stream whose sink holds its first frame back, so that what comes behind cannot escape
  // the rules meanwhile; a frame that is taken may change the rules for those behind it.
  void LookAhead();
  // Drops what has not been popped, as a refused stream may not deliver it.
  void Forfeit() {
    first_.reset();
    read_ = write_;
  }

  // Where the next bytes go: at least kLeastRoom of them, or none until every complete frame has been popped.
  // Peek and Pop may be called while the room is being filled. The room is lent until Commit or the next
  // Reserve.
  MutableByteView Reserve();
  void Commit(size_t count) {
    write_ += count;
    lent_ = false;
  }

  // The first complete frame. Its bytes stay where they are until Pop.
  const std::optional<Frame>& Peek();
  void Pop();

  // Frees the buffer if nothing is in it and no room is lent. The next Reserve takes a new one.
  void Release();
  size_t Capacity() const { return capacity_; }

 private:
  ByteView Unread() const { return {storage_.get() + read_, write_ - read_}; }
  bool AtRefusal() const { return refusedAt_ && read_ >= *refusedAt_; }
  void Skip();
  void Refit();

  std::unique_ptr<uint8_t[]> storage_;
  size_t capacity_ = 0;
  bool lent_ = false;
  size_t read_ = 0;
  size_t write_ = 0;
  size_t limit_ = kFrameLimit;
  size_t baseCapacity_ = kStreamCapacity;  // what the buffer has unless a larger frame comes in
  Oversize oversize_ = Oversize::kSkip;
  std::optional<size_t> refusedAt_;  // where the refused header begins
  size_t lookedAheadTo_ = 0;         // where LookAhead goes on
  uint64_t toSkip_ = 0;              // what is still to come of an oversized packet
  std::optional<Frame> first_;
  bool relay_ = false;
};

}  // namespace TQ_QUARVEL
