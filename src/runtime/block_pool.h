// Blocks of one size, cut from large chunks that are kept until the pool is destroyed. Any thread may call.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <vector>

namespace TQ_QUARVEL {

// A request for more than one block's size or alignment throws std::bad_alloc.
class BlockPool final : public std::pmr::memory_resource {
 public:
  static constexpr size_t kBlockSize = 32;
  static constexpr size_t kBlocksPerChunk = 1024;

 private:
  union alignas(std::max_align_t) Block {
    Block* nextFree;
    std::byte bytes[kBlockSize];
  };

  void* do_allocate(size_t size, size_t alignment) override;
  void do_deallocate(void* block, size_t size, size_t alignment) override;
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

  std::mutex mutex_;
  Block* freeList_ = nullptr;
  std::vector<std::unique_ptr<Block[]>> chunks_;
};

}  // namespace TQ_QUARVEL
