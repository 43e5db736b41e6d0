#include "media/talk/voice_com.h"

#include "quarvel/errors.h"
#include "runtime/handles.h"

namespace TQ_QUARVEL {

int32_t CVoiceCom::StartVoiceCom(const DevicePtr& device, UserCallback<VELTRA_TalkCallback> callback) {
  const int32_t handle = NextHandle();
  const auto listener = [handle, callback](ByteView audio) {
    if (!callback.function) return;
    callback.function(handle, audio.data(), static_cast<int32_t>(audio.size()), VELTRA_TALK_FROM_DEVICE,
                      callback.user);
  };
  return Start(device, handle,
               {device->LoginId(), std::make_shared<CDvrTalkChannel>(device, listener), nullptr});
}

int32_t CVoiceCom::StartLocalVoiceCom(const DevicePtr& device) {
  const auto voice = std::make_shared<LocalVoice>();
  const auto channel =
      std::make_shared<CDvrTalkChannel>(device, [voice](ByteView audio) { voice->PlayTalkAudio(audio); });
  const int32_t result = Start(device, NextHandle(), {device->LoginId(), channel, voice});
  if (result <= 0) return result;
  if (voice->Open(PlayerLibrary::Acquire(), [channel](ByteView packet) { channel->SendTalkData(packet); })) {
    return result;
  }
  StopVoiceCom(result);
  return VELTRA_ERROR_PLAYER;
}

int32_t CVoiceCom::Start(const DevicePtr& device, int32_t handle, const TalkSession& session) {
  // Listed first: the device's audio may reach the callback, and that use its handle, before the answer.
  if (const int32_t refusal = List(*device, handle, session); refusal != handle) return refusal;
  const int32_t error = session.channel->Start(device);
  if (error == VELTRA_OK) return handle;
  StopVoiceCom(handle);
  return error;
}

int32_t CVoiceCom::VoiceComSendData(int32_t handle, ByteView audio) const {
  std::unique_lock lock(mutex_);
  const auto found = sessions_.find(handle);
  if (found == sessions_.end() || audio.empty()) return VELTRA_ERROR_GENERAL;
  const auto channel = found->second.channel;
  lock.unlock();
  return channel->SendTalkData(audio) ? VELTRA_OK : VELTRA_ERROR_CHANNEL_SEND;
}

int32_t CVoiceCom::StopVoiceCom(int32_t handle) {
  const std::optional<TalkSession> session = Unlist(handle);
  if (!session) {
    stopped_.WaitForStream(handle);
    return VELTRA_ERROR_GENERAL;
  }
  bool playerClosed = true;
  if (session->voice) {
    playerClosed = session->voice->Close();
    const std::lock_guard lock(mutex_);
    localVoiceTaken_ = false;
  }
  session->channel->Stop();
  return playerClosed ? VELTRA_OK : VELTRA_ERROR_PLAYER;
}

void CVoiceCom::CloseByDevice(const DevicePtr& device) {
  std::unique_lock lock(mutex_);
  const std::optional<int32_t> handle = HandleOf(*device);
  lock.unlock();
  if (handle) StopVoiceCom(*handle);
  stopped_.WaitForDevice(device->LoginId());
}

int32_t CVoiceCom::List(const CDvrDevice& device, int32_t handle, const TalkSession& session) {
  const std::lock_guard lock(mutex_);
  if (device.IsLoggedOut()) return VELTRA_ERROR_INVALID_HANDLE;
  if (session.voice && localVoiceTaken_) return VELTRA_ERROR_CHANNEL_IN_USE;
  if (HandleOf(device)) return 0;
  sessions_[handle] = session;
  if (session.voice) localVoiceTaken_ = true;
  return handle;
}

std::optional<CVoiceCom::TalkSession> CVoiceCom::Unlist(int32_t handle) {
  const std::lock_guard lock(mutex_);
  const auto entry = sessions_.extract(handle);
  if (!entry) return std::nullopt;
  const TalkSession& session = entry.mapped();
  stopped_.Add(session.loginId, handle, session.channel->Gate());
  return session;
}

std::optional<int32_t> CVoiceCom::HandleOf(const CDvrDevice& device) const {
  for (const auto& [handle, session] : sessions_) {
    if (session.loginId == device.LoginId()) return handle;
  }
  return std::nullopt;
}

}  // namespace TQ_QUARVEL
