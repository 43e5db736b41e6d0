// An object that carries its own reference count, and the holder of one reference. Any thread may count; one
// holder is used by one thread at a time. Prefer std::shared_ptr unless a plain pointer must be enough to
// take a new reference.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace KQTools {

// Starts with no reference.
class IReferable {
 public:
  virtual ~IReferable() = default;

  // False when the count has wrapped.
  bool AddRef() { return ++count_ != 0; }
  // True for the last reference: the caller then deletes the object.
  [[nodiscard]] bool Release() { return --count_ == 0; }

 private:
  std::atomic<uint32_t> count_ = 0;
};

template <typename Referable>
class Reference {
 public:
  explicit Reference(Referable* object = nullptr) : object_(object) {
    if (object_) object_->AddRef();
  }
  Reference(const Reference& other) : Reference(other.object_) {}
  ~Reference() {
    if (object_ && object_->Release()) delete object_;
  }
  Reference& operator=(Reference other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  explicit operator bool() const { return object_ != nullptr; }
  Referable* operator->() const { return object_; }

 private:
  Referable* object_;
};

}  // namespace KQTools
