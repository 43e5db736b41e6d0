#include "runtime/clock.h"

#include <thread>

namespace TQ_QUARVEL {
namespace {

Clock::time_point LoadTime() {
  static const Clock::time_point loadTime = Clock::now();
  return loadTime;
}

// Takes the reading at load, unless another static initialiser has asked for the time already.
[[maybe_unused]] const Clock::time_point kReadAtLoad = LoadTime();

}  // namespace

int64_t OsGetMilliseconds() noexcept {
  const Clock::time_point start = LoadTime();
  return std::chrono::duration_cast<Milliseconds>(Clock::now() - start).count();
}

void OsSleep(Milliseconds time) { std::this_thread::sleep_for(time); }

}  // namespace TQ_QUARVEL
