#include "api/export_frame.h"
#include "quarvel/talk.h"

using namespace TQ_QUARVEL;

VELTRA_BOOL VELTRA_SetTalkMode(int32_t loginId, const VELTRA_AudioInFormat* format) {
  return Succeeded(WithDevice(loginId, [&](const DevicePtr& device) {
    if (!format) return VELTRA_ERROR_BAD_ARGUMENT;
    device->SetTalkFormat(*format);
    return VELTRA_OK;
  }));
}

int32_t VELTRA_StartVoiceCom_MR(int32_t loginId, VELTRA_TalkCallback callback, VELTRA_USER user) {
  return PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return Library().talk.StartVoiceCom(device, {callback, user});
  }));
}

int32_t VELTRA_StartLocalVoiceCom(int32_t loginId) {
  return PositiveOrZero(
      WithDevice(loginId, [](const DevicePtr& device) { return Library().talk.StartLocalVoiceCom(device); }));
}

VELTRA_BOOL VELTRA_VoiceComSendData(int32_t talkHandle, const void* data, int32_t length) {
  ByteView audio;
  if (data && length > 0) audio = {static_cast<const uint8_t*>(data), static_cast<size_t>(length)};
  return Succeeded(Serve([&] { return Library().talk.VoiceComSendData(talkHandle, audio); }));
}

VELTRA_BOOL VELTRA_StopVoiceCom(int32_t talkHandle) {
  return Succeeded(Serve([&] { return Library().talk.StopVoiceCom(talkHandle); }));
}
