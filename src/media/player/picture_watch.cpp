/*
 * Measures the time from the first bytes taken to the latest and reports once if no picture came
 * meanwhile; only input triggers the check, so a stalled stream reports nothing.
 */
#include "media/player/picture_watch.h"

#include <cinttypes>

#include "runtime/trace.h"

namespace TQ_QUARVEL {

void PictureWatch::OnInput(size_t length, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  if (pictureShown_ || told_ || length == 0) return;
  bytes_ += length;
  if (!firstInput_) firstInput_ = now;
  const auto waited = std::chrono::duration_cast<std::chrono::seconds>(now - *firstInput_);
  if (waited < kPatience) return;
  told_ = true;
  TracePrint("Play handle %" PRId32 ": the player has shown no picture of the %" PRIu64
             " bytes it took in %" PRId64 " s\n",
             handle_, bytes_, static_cast<int64_t>(waited.count()));
}

void PictureWatch::OnPicture() {
  const std::lock_guard lock(mutex_);
  pictureShown_ = true;
}

// What was shown or told is kept, so a port reports at most once.
void PictureWatch::Restart() {
  const std::lock_guard lock(mutex_);
  firstInput_.reset();
  bytes_ = 0;
}

}  // namespace TQ_QUARVEL
