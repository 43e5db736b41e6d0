// The calling thread's last error: a code of quarvel/errors.h that VELTRA_GetLastError hands out.
#pragma once

#include <cstdint>

namespace TQ_QUARVEL {

// 0 on a thread that has never stored a code.
int32_t LastError() noexcept;
void StoreLastError(int32_t code) noexcept;

}  // namespace TQ_QUARVEL
