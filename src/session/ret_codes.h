// The "Ret" number with which a device answers, and the error code it stands for. Any thread may call.
#pragma once

#include <cstdint>

#include "runtime/result.h"

namespace TQ_QUARVEL {

// Two that say nothing: what stands in for a missing "Ret", and what a device sends that has no result.
inline constexpr int32_t kNoRet = 0;
inline constexpr int32_t kRetUnusable = -1;

inline constexpr int32_t kRetOk = 100;
inline constexpr int32_t kRetUnknownError = 101;
inline constexpr int32_t kRetNotSupported = 102;
inline constexpr int32_t kRetNotPermitted = 103;
inline constexpr int32_t kRetNotFound = 109;
// Three ways of refusing a stream.
inline constexpr int32_t kRetStreamNotOpened = 121;
inline constexpr int32_t kRetStreamRefused = 122;
inline constexpr int32_t kRetStreamUnavailable = 123;

// The error code of a "Ret" other than kRetOk; always negative. A number without a code of its own is
// negated unless it is negative already. kNoRet gives VELTRA_ERROR_BAD_REPLY.
int32_t RetCodeToError(int32_t ret);

// Whether the number has a code of its own.
bool IsKnownRefusal(int32_t ret);

// 0 for kRetOk, otherwise the error code.
inline int32_t OutcomeOfRet(int32_t ret) { return ret == kRetOk ? 0 : RetCodeToError(ret); }
// The same for a request that may have failed before it got a "Ret".
inline int32_t OutcomeOfRet(const Result<int32_t>& ret) { return ret ? OutcomeOfRet(*ret) : ret.Error(); }

}  // namespace TQ_QUARVEL
