#include "runtime/block_pool.h"

#include <new>
#include <utility>

namespace TQ_QUARVEL {

void* BlockPool::do_allocate(size_t size, size_t alignment) {
  if (size > sizeof(Block) || alignment > alignof(Block)) throw std::bad_alloc();
  const std::lock_guard lock(mutex_);
  if (!freeList_) {
    const auto& chunk = chunks_.emplace_back(std::make_unique<Block[]>(kBlocksPerChunk));
    for (size_t i = kBlocksPerChunk; i-- > 0;) chunk[i].nextFree = std::exchange(freeList_, &chunk[i]);
  }
  return std::exchange(freeList_, freeList_->nextFree);
}

void BlockPool::do_deallocate(void* block, size_t, size_t) {
  const std::lock_guard lock(mutex_);
  auto* freed = static_cast<Block*>(block);
  freed->nextFree = std::exchange(freeList_, freed);
}

}  // namespace TQ_QUARVEL
