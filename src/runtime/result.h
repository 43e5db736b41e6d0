// A value, or the error code (quarvel/errors.h) that says why there is none.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace TQ_QUARVEL {

struct Failure {
  int32_t code;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Failure failure) : error_(failure.code) {}

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

  // 0 when there is a value.
  int32_t Error() const { return error_; }

 private:
  std::optional<T> value_;
  int32_t error_ = 0;
};

}  // namespace TQ_QUARVEL
