// Plays files from the local disk, one player port for each. Any thread may call, also inside a callback.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "media/player/player_port.h"
#include "media/stopped_streams.h"
#include "quarvel/play.h"

namespace TQ_QUARVEL {

class CLocalPlay {
 public:
  // The handle, or 0. Only a missing name or window leaves a last error.
  int32_t StartLocalPlay(const char* fileName, VELTRA_WINDOW window, VELTRA_DrawCallback onDraw,
                         VELTRA_USER user);
  // A file that the player fails to close keeps its handle.
  bool StopLocalPlay(int32_t handle);

  // Everything else is done on the file's port; null for an unknown handle.
  std::shared_ptr<CPlayerPort> FindPort(int32_t handle) const;

  void Cleanup();

 private:
  mutable std::mutex mutex_;
  std::map<int32_t, std::shared_ptr<CPlayerPort>> ports_;
  StoppedStreams stopped_;
};

}  // namespace TQ_QUARVEL
