// Tells whoever debugs the host, once, that a port has taken data for a while and shown no picture of it: the
// player cannot decode the stream, and the application sees an empty window and no error. Any thread may
// call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

#include "runtime/clock.h"

namespace TQ_QUARVEL {

class PictureWatch {
 public:
  // Longer than the distance of key frames in any usual stream, before the first of which nothing shows.
  static constexpr Milliseconds kPatience{10'000};

  explicit PictureWatch(int32_t handle) : handle_(handle) {}

  // Bytes that the player took at that moment.
  void OnInput(size_t length, Clock::time_point now);
  void OnPicture();
  // After a pause or a seek the wait for a picture starts anew.
  void Restart();

 private:
  const int32_t handle_;
  std::mutex mutex_;
  std::optional<Clock::time_point> firstInput_;
  uint64_t bytes_ = 0;
  bool pictureShown_ = false;
  bool told_ = false;
};

}  // namespace TQ_QUARVEL
