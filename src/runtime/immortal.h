// A process-wide object that is never destroyed. A host may exit without VELTRA_Cleanup, and the library's
// threads then run on while static objects are torn down: whatever they share is held in one of these.
#pragma once

#include <new>
#include <utility>

namespace TQ_QUARVEL {

template <typename T>
class Immortal {
 public:
  template <typename... Arguments>
  explicit Immortal(Arguments&&... arguments)
      : object_(new (storage_) T(std::forward<Arguments>(arguments)...)) {}
  Immortal(const Immortal&) = delete;
  Immortal& operator=(const Immortal&) = delete;

  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
  T* object_;
};

}  // namespace TQ_QUARVEL
