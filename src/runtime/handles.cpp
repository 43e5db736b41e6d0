#include "runtime/handles.h"

#include <atomic>

namespace TQ_QUARVEL {

int32_t NextHandle() noexcept {
  static std::atomic<int32_t> latest = 0;
  int32_t previous = latest;
  while (!latest.compare_exchange_weak(previous, HandleAfter(previous))) {
  }
  return HandleAfter(previous);
}

}  // namespace TQ_QUARVEL
