// The monotonic clock, which setting the date does not move. Any thread may call.
#pragma once

#include <chrono>
#include <cstdint>

namespace TQ_QUARVEL {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// Milliseconds since the library was loaded.
int64_t OsGetMilliseconds() noexcept;

// The same in 32 bits. It wraps after 49 days, so compare readings by their unsigned difference.
inline uint32_t OsTickCount() noexcept { return static_cast<uint32_t>(OsGetMilliseconds()); }

void OsSleep(Milliseconds time);

}  // namespace TQ_QUARVEL
