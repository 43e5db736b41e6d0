// The calling thread's last error: a code of quarvel/errors.h that VELTRA_GetLastError hands out.
#pragma once

#include <cstdint>

namespace TQ_QUARVEL {

// In place of an error code, where success is 0: a failure that leaves the last error as it is.
inline constexpr int32_t kDeclined = 1;

// 0 on a thread that has never stored a code.
int32_t LastError() noexcept;
void StoreLastError(int32_t code) noexcept;

}  // namespace TQ_QUARVEL
