// Memory for the one wait that a socket has outstanding, so that waiting again allocates nothing. A
// connection that its listener holds back waits again from the processing thread, which has no memory of
// Asio's to recycle, and that happens for every buffer full. Private to this layer; any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace TQ_QUARVEL {

class WaitMemory {
 public:
  // A second wait at once, or a larger one, gets memory of its own.
  void* Allocate(size_t size) {
    if (size <= sizeof(block_) && !inUse_.exchange(true)) return block_;
    return ::operator new(size);
  }

  void Free(void* memory) {
    if (memory == block_) {
      inUse_ = false;
    } else {
      ::operator delete(memory);
    }
  }

 private:
  alignas(std::max_align_t) std::byte block_[256];
  std::atomic<bool> inUse_ = false;
};

// Keeps the memory for as long as a wait that the socket's end cancelled has yet to complete.
template <typename T>
class WaitAllocator {
 public:
  using value_type = T;

  explicit WaitAllocator(std::shared_ptr<WaitMemory> memory) : memory_(std::move(memory)) {}
  template <typename U>
  WaitAllocator(const WaitAllocator<U>& other)
      : memory_(other.memory_) {}  // NOLINT(google-explicit-constructor)

  T* allocate(size_t count) { return static_cast<T*>(memory_->Allocate(count * sizeof(T))); }
  void deallocate(T* memory, size_t /*count*/) { memory_->Free(memory); }

  template <typename U>
  bool operator==(const WaitAllocator<U>& other) const {
    return memory_ == other.memory_;
  }

 private:
  template <typename U>
  friend class WaitAllocator;

  std::shared_ptr<WaitMemory> memory_;
};

}  // namespace TQ_QUARVEL
