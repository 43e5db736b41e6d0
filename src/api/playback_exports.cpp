// The exports of quarvel/playback.h.
#include "api/export_frame.h"
#include "quarvel/playback.h"

using namespace TQ_QUARVEL;

int32_t VELTRA_PlayBackByName(int32_t loginId, const VELTRA_RecordFileInfo* file,
                              VELTRA_PositionCallback onPosition, VELTRA_RecordDataCallback onData,
                              VELTRA_USER user) {
  return PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return Library().playback.PlayBackByName(device, file,
                                             {.position = {onPosition, user}, .data = {onData, user}});
  }));
}

int32_t VELTRA_PlayBackByName_V2(int32_t loginId, const VELTRA_RecordFileInfo* file,
                                 VELTRA_PositionCallback onPosition, VELTRA_RecordFrameCallback onFrame,
                                 VELTRA_USER user) {
  return PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return Library().playback.PlayBackByName(device, file,
                                             {.position = {onPosition, user}, .frame = {onFrame, user}});
  }));
}

int32_t VELTRA_PlayBackByTime(int32_t loginId, const VELTRA_RecordFindInfo* span,
                              VELTRA_PositionCallback onPosition, VELTRA_RecordDataCallback onData,
                              VELTRA_USER user) {
  return PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return Library().playback.PlayBackByTime(device, span,
                                             {.position = {onPosition, user}, .data = {onData, user}});
  }));
}

int32_t VELTRA_PlayBackByTimeEx(int32_t loginId, const VELTRA_RecordFindInfo* span,
                                VELTRA_RecordDataCallback onData, VELTRA_USER dataUser,
                                VELTRA_PositionCallback onPosition, VELTRA_USER positionUser) {
  return PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return Library().playback.PlayBackByTimeEx(
        device, span, {.position = {onPosition, positionUser}, .data = {onData, dataUser}});
  }));
}

int32_t VELTRA_PlayBackByTime_V2(int32_t loginId, const VELTRA_RecordFindInfo* span,
                                 VELTRA_RecordFrameCallback onFrame, VELTRA_USER frameUser,
                                 VELTRA_PositionCallback onPosition, VELTRA_USER positionUser) {
  return PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return Library().playback.PlayBackByTimeV2(
        device, span, {.position = {onPosition, positionUser}, .frame = {onFrame, frameUser}});
  }));
}

VELTRA_BOOL VELTRA_PlayBackControl(int32_t playHandle, uint32_t action, int32_t value, int32_t value2) {
  return Succeeded(
      Serve([&] { return Library().playback.PlayBackControl(playHandle, action, value, value2); }));
}

VELTRA_BOOL VELTRA_StopPlayBack(int32_t playHandle) {
  return Succeeded(Serve([&] { return Library().playback.StopPlayBack(playHandle); }));
}

int32_t VELTRA_GetFileByName(int32_t loginId, const VELTRA_RecordFileInfo* file, const char* path,
                             VELTRA_PositionCallback onPosition, VELTRA_USER user,
                             VELTRA_RecordDataCallback onData) {
  return PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return Library().playback.GetFileByName(device, file, path,
                                            {.position = {onPosition, user}, .data = {onData, user}});
  }));
}

int32_t VELTRA_GetFileByName_V2(int32_t loginId, const VELTRA_RecordFileInfo* file, const char* path,
                                VELTRA_PositionCallback onPosition, VELTRA_USER user,
                                VELTRA_RecordFrameCallback onFrame) {
  return PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return Library().playback.GetFileByName(device, file, path,
                                            {.position = {onPosition, user}, .frame = {onFrame, user}});
  }));
}

int32_t VELTRA_GetFileByTime(int32_t loginId, VELTRA_RecordFindInfo* span, const char* folder, uint8_t merge,
                             VELTRA_PositionCallback onPosition, VELTRA_USER user,
                             VELTRA_RecordDataCallback onData) {
  return PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return Library().playback.GetFileByTime(device, span, folder, merge != 0,
                                            {.position = {onPosition, user}, .data = {onData, user}});
  }));
}

int32_t VELTRA_GetFileByTime_V2(int32_t loginId, VELTRA_RecordFindInfo* span, const char* folder,
                                uint8_t merge, VELTRA_PositionCallback onPosition, VELTRA_USER user,
                                VELTRA_RecordFrameCallback onFrame) {
  return PositiveOrZero(WithDevice(loginId, [&](const DevicePtr& device) {
    return Library().playback.GetFileByTime(device, span, folder, merge != 0,
                                            {.position = {onPosition, user}, .frame = {onFrame, user}});
  }));
}

int32_t VELTRA_GetDownloadPos(int32_t downloadHandle) {
  return Serve([&] { return Library().playback.GetDownloadPos(downloadHandle); });
}

VELTRA_BOOL VELTRA_GetFileControl(int32_t handle, uint32_t action, uint8_t isDownload) {
  return Succeeded(Serve([&] {
    CPlayBack& playback = Library().playback;
    const bool pausesDownload = isDownload != 0 && action <= VELTRA_PLAYBACK_CONTINUE;
    return pausesDownload ? playback.PauseDownload(handle, action == VELTRA_PLAYBACK_PAUSE)
                          : playback.PlayBackControl(handle, action, 0, 0);
  }));
}

VELTRA_BOOL VELTRA_StopGetFile(int32_t downloadHandle) {
  return Succeeded(Serve([&] { return Library().playback.StopGetFile(downloadHandle); }));
}
