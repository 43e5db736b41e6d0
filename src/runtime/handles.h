// The handles that the application gets for streams, downloads and the like. Any thread may call.
#pragma once

#include <cstdint>
#include <limits>

namespace TQ_QUARVEL {

// What a download returns in place of a handle when its folder cannot be created.
constexpr int32_t kFolderFailureHandle = 111111;

// Counts from 1, skips kFolderFailureHandle and starts over after the largest value.
constexpr int32_t HandleAfter(int32_t handle) {
  if (handle == std::numeric_limits<int32_t>::max()) return 1;
  return handle + 1 == kFolderFailureHandle ? handle + 2 : handle + 1;
}

// One counter serves the whole process, so a handle of one kind never names something of another.
int32_t NextHandle() noexcept;

}  // namespace TQ_QUARVEL
