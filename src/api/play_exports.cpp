#include "api/export_frame.h"
#include "quarvel/live.h"
#include "quarvel/play.h"

using namespace TQ_QUARVEL;

namespace {

using PortPtr = std::shared_ptr<CPlayerPort>;

PortPtr LivePort(int32_t playHandle) { return Library().live.FindPort(playHandle); }

PortPtr LocalPort(int32_t playHandle) { return Library().localPlay.FindPort(playHandle); }

// The port behind a play handle of any kind. Handles come from one counter, so at most one service knows it.
PortPtr AnyPort(int32_t playHandle) {
  if (PortPtr port = LivePort(playHandle)) return port;
  if (PortPtr port = Library().playback.FindPort(playHandle)) return port;
  return LocalPort(playHandle);
}

template <typename Work>
VELTRA_BOOL OnPort(PortPtr (*find)(int32_t), int32_t playHandle, Work work) {
  return Guarded(false, [&] {
    const PortPtr port = find(playHandle);
    return port && work(*port);
  });
}

}  // namespace

int32_t VELTRA_StartLocalPlay(const char* fileName, VELTRA_WINDOW window, VELTRA_DrawCallback onDraw,
                              VELTRA_USER user) {
  return Guarded(0, [&] { return Library().localPlay.StartLocalPlay(fileName, window, onDraw, user); });
}

VELTRA_BOOL VELTRA_StopLocalPlay(int32_t playHandle) {
  return Guarded(false, [&] { return Library().localPlay.StopLocalPlay(playHandle); });
}

VELTRA_BOOL VELTRA_LocalPlayCtrl(int32_t playHandle, int32_t action, int32_t steps) {
  return OnPort(LocalPort, playHandle, [&](CPlayerPort& port) { return port.PlayControl(action, steps); });
}

VELTRA_BOOL VELTRA_SetFileEndCallBack(int32_t playHandle, VELTRA_FileEndCallback onEnd, VELTRA_USER user) {
  return OnPort(LocalPort, playHandle,
                [&](CPlayerPort& port) { return port.SetFileEndCallBack(onEnd, user); });
}

float VELTRA_GetPlayPos(int32_t playHandle) {
  return Guarded(0.0F, [&] {
    const PortPtr port = LocalPort(playHandle);
    return port ? port->GetPlayPos() : Library().playback.GetPlayPos(playHandle);
  });
}

VELTRA_BOOL VELTRA_SetPlayPos(int32_t playHandle, float position) {
  return Guarded(false, [&] {
    const PortPtr port = LocalPort(playHandle);
    if (port) return port->SetPlayPos(position);
    return Serve([&] { return Library().playback.SetPlayPos(playHandle, position); }) >= 0;
  });
}

VELTRA_BOOL VELTRA_OpenSound(int32_t playHandle) {
  return OnPort(AnyPort, playHandle, [](CPlayerPort& port) { return port.OpenSound(); });
}

VELTRA_BOOL VELTRA_CloseSound(int32_t playHandle) {
  return OnPort(AnyPort, playHandle, [](CPlayerPort& port) { return port.CloseSound(); });
}

VELTRA_BOOL VELTRA_LocalCatchPic(int32_t playHandle, const char* fileName) {
  if (fileName == nullptr) return RefuseArgument();
  return OnPort(AnyPort, playHandle, [&](CPlayerPort& port) { return port.CatchPic(fileName); });
}

VELTRA_BOOL VELTRA_SetInfoFrameCallBack(int32_t playHandle, VELTRA_InfoFrameCallback onInfo,
                                        VELTRA_USER user) {
  return OnPort(AnyPort, playHandle,
                [&](CPlayerPort& port) { return port.SetInfoFrameCallBack(onInfo, user); });
}

VELTRA_BOOL VELTRA_LocalGetColor(int32_t playHandle, uint32_t region, int32_t* brightness, int32_t* contrast,
                                 int32_t* saturation, int32_t* hue) {
  if (brightness == nullptr || contrast == nullptr || saturation == nullptr || hue == nullptr) {
    return RefuseArgument();
  }
  return OnPort(AnyPort, playHandle, [&](CPlayerPort& port) {
    PictureColor color;
    if (!port.GetColor(region, color)) return false;
    *brightness = color.brightness;
    *contrast = color.contrast;
    *saturation = color.saturation;
    *hue = color.hue;
    return true;
  });
}

VELTRA_BOOL VELTRA_LocalSetColor(int32_t playHandle, uint32_t region, int32_t brightness, int32_t contrast,
                                 int32_t saturation, int32_t hue) {
  const PictureColor color{brightness, contrast, saturation, hue};
  return OnPort(AnyPort, playHandle, [&](CPlayerPort& port) { return port.SetColor(region, color); });
}

VELTRA_BOOL VELTRA_StartLocalRecord(int32_t handle, const char* fileName, int32_t recordType) {
  if (fileName == nullptr) return RefuseArgument();
  return OnPort(LivePort, handle, [&](CPlayerPort& port) { return port.StartRecord(fileName, recordType); });
}

VELTRA_BOOL VELTRA_StopLocalRecord(int32_t handle) {
  return OnPort(LivePort, handle, [](CPlayerPort& port) { return port.StopRecord(); });
}
