// This machine's microphone and loudspeaker, through the player. The player has one talk port and one
// capture, so only one of these may be open at a time. Any thread may call.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "media/player/player_library.h"
#include "runtime/bytes.h"

namespace TQ_QUARVEL {

class LocalVoice {
 public:
  // Takes each packet of the microphone's sound, on the player's capture thread.
  using PacketSender = std::function<void(ByteView packet)>;

  ~LocalVoice() { Close(); }

  // False leaves nothing running. It fails once Close has been called.
  bool Open(const std::shared_ptr<PlayerLibrary>& player, PacketSender send);

  // Never waits: audio that comes while the player opens or closes is dropped.
  void PlayTalkAudio(ByteView audio);

  // False when the player failed one of the steps; all are made regardless.
  bool Close();

 private:
  std::mutex mutex_;
  std::shared_ptr<PlayerLibrary> player_;  // while open
  bool closed_ = false;
};

}  // namespace TQ_QUARVEL
