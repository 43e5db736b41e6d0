// The bytes of a playback or download between the network and the thread that delivers them. Tells its owner
// when the device should pause and go on, and never drops a byte that it has accepted.
//
// Any thread may call; one thread at a time peeks and consumes. Both callbacks run under the buffer's lock,
// so that they arrive in order: they must neither block nor call the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "runtime/bytes.h"

namespace TQ_QUARVEL {

class StreamFlowBuffer {
 public:
  static constexpr size_t kCapacity = 5 * 1024 * 1024;
  static constexpr size_t kHighMark = 2 * 1024 * 1024;
  static constexpr size_t kLowMark = 512 * 1024;

  // True: ask the device to stop sending. False: ask it to go on. The two alternate.
  using StateCallback = std::function<void(bool stopFeeding)>;
  // The input that was last refused would fit now.
  using RoomCallback = std::function<void()>;

  // Bytes that were looked at but are still in the buffer.
  struct Chunk {
    ByteView bytes;
    // Rises with each Reset: where it changes, the stream jumps and a stream reader must be renewed.
    uint64_t generation = 0;
  };

  explicit StreamFlowBuffer(StateCallback onState, RoomCallback onRoom = {});

  // Takes all of the bytes or none (also for no bytes). What is refused must be offered again.
  [[nodiscard]] bool Input(ByteView data);

  // Copies the oldest bytes into the scratch space, as many as fit; none when the buffer is empty.
  Chunk Peek(MutableByteView scratch) const;
  // Takes the bytes of the latest Peek out. False, and nothing is taken, when a Reset came in between.
  bool Consume(const Chunk& chunk);

  // Discards everything unread.
  void Reset();

  // Between the two, feeding stays stopped however empty the buffer is: for the time of a seek.
  void Hold();
  void Release();

  size_t Unread() const;
  uint64_t Generation() const;
  bool IsFeedingStopped() const;

 private:
  void SetFlags(bool full, bool held);
  void CheckMarks();

  const StateCallback onState_;
  const RoomCallback onRoom_;

  mutable std::mutex mutex_;
  std::unique_ptr<uint8_t[]> ring_;
  size_t readOffset_ = 0;
  size_t unread_ = 0;
  size_t refusedLength_ = 0;
  uint64_t generation_ = 0;
  bool full_ = false;
  bool held_ = false;
};

}  // namespace TQ_QUARVEL
