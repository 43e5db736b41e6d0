// The frame around every export: it stops exceptions, holds the device for the call and stores the last
// error. A service returns an int32_t: a negative error code, or else its result.
#pragma once

#include <cstdint>
#include <optional>

#include "api/library.h"
#include "quarvel/base.h"
#include "quarvel/errors.h"
#include "runtime/last_error.h"

namespace TQ_QUARVEL {

// For work that sets the last error itself, or sets none. An exception gives `onException`.
template <typename Value, typename Work>
Value Guarded(Value onException, Work&& work) noexcept {
  try {
    return work();
  } catch (...) {
    StoreLastError(VELTRA_ERROR_NO_RESOURCES);
    return onException;
  }
}

// The service's result; a negative one also becomes the last error.
template <typename Service>
int32_t Serve(Service&& service) noexcept {
  const auto result = Guarded<int32_t>(VELTRA_ERROR_NO_RESOURCES, service);
  if (result < 0) StoreLastError(result);
  return result;
}

// The same for a service that takes the session. None, and the last error set, for an unknown login id.
template <typename Service>
std::optional<int32_t> WithDevice(int32_t loginId, Service&& service) noexcept {
  bool known = true;
  const int32_t result = Serve([&]() -> int32_t {
    const DevicePtr device = Library().manager.FindDevice(loginId);
    known = device != nullptr;
    if (!known) return VELTRA_ERROR_INVALID_HANDLE;
    return service(device);
  });
  return known ? std::optional(result) : std::nullopt;
}

// For a service that gives 0, an error code or kDeclined, and whose success clears the last error.
template <typename Service>
VELTRA_BOOL Command(int32_t loginId, Service&& service) noexcept {
  if (WithDevice(loginId, service) != VELTRA_OK) return VELTRA_FALSE;
  StoreLastError(VELTRA_OK);
  return VELTRA_TRUE;
}

inline VELTRA_BOOL RefuseArgument() noexcept {
  StoreLastError(VELTRA_ERROR_BAD_ARGUMENT);
  return VELTRA_FALSE;
}

// The forms in which exports hand a result on. An unknown login id gives 0 in each, as it does in
// `.value_or(0)`, which hands on a negative code too.

inline VELTRA_BOOL Succeeded(std::optional<int32_t> result) { return result && *result >= 0; }

// A handle or a count.
inline int32_t PositiveOrZero(std::optional<int32_t> result) { return result > 0 ? *result : 0; }

// A negative code as it is, and success never as 0.
inline int32_t NonZero(std::optional<int32_t> result) { return result == 0 ? 1 : result.value_or(0); }

}  // namespace TQ_QUARVEL
