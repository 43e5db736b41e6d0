// The talks by handle: at most one for each device, and at most one of them through this machine's own
// microphone and loudspeaker. Any thread may call, also inside a callback; the lock is held only to look
// something up.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "media/stopped_streams.h"
#include "media/talk/local_voice.h"
#include "media/talk/talk_channel.h"
#include "quarvel/talk.h"
#include "session/manager.h"

namespace TQ_QUARVEL {

class CVoiceCom final : public IDeviceService {
 public:
  // Both give the handle, an error code, or 0 when the device talks already.
  int32_t StartVoiceCom(const DevicePtr& device, UserCallback<VELTRA_TalkCallback> callback);
  int32_t StartLocalVoiceCom(const DevicePtr& device);

  // Both give 0 or an error code.
  int32_t VoiceComSendData(int32_t handle, ByteView audio) const;
  int32_t StopVoiceCom(int32_t handle);

  void CloseByDevice(const DevicePtr& device) override;

 private:
  struct TalkSession {
    int32_t loginId = 0;
    std::shared_ptr<CDvrTalkChannel> channel;
    std::shared_ptr<LocalVoice> voice;  // null when the application has the audio
  };

  int32_t Start(const DevicePtr& device, int32_t handle, const TalkSession& session);
  // The handle, or what the start is to give instead.
  int32_t List(const CDvrDevice& device, int32_t handle, const TalkSession& session);
  std::optional<TalkSession> Unlist(int32_t handle);
  // Needs the lock.
  std::optional<int32_t> HandleOf(const CDvrDevice& device) const;

  mutable std::mutex mutex_;
  std::map<int32_t, TalkSession> sessions_;
  bool localVoiceTaken_ = false;  // until the player has let go of it, which is after its talk is unlisted
  StoppedStreams stopped_;
};

}  // namespace TQ_QUARVEL
