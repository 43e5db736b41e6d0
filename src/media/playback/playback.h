// The playbacks and downloads of all devices, by handle. Any thread may call, also inside a callback; the
// lock is held only to look a session up, never while one works or is waited for.
//
// An opener gives the handle and the other operations 0, or else an error code.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "media/playback/download_session.h"
#include "media/playback/playback_session.h"
#include "media/stopped_streams.h"
#include "session/manager.h"

namespace TQ_QUARVEL {

class CPlayBack final : public IDeviceService {
 public:
  int32_t PlayBackByName(const DevicePtr& device, const RecordFileInfo* record,
                         const RecordingReceivers& receivers);
  // Searches the span and plays file after file.
  int32_t PlayBackByTime(const DevicePtr& device, const RecordFindInfo* span,
                         const RecordingReceivers& receivers);
  // These leave the search to the device; the second always asks for stream type 0.
  int32_t PlayBackByTimeEx(const DevicePtr& device, const RecordFindInfo* span,
                           const RecordingReceivers& receivers);
  int32_t PlayBackByTimeV2(const DevicePtr& device, const RecordFindInfo* span,
                           const RecordingReceivers& receivers);
  // An action of enum VELTRA_PlayBackAction; any other does nothing.
  int32_t PlayBackControl(int32_t handle, uint32_t action, int32_t value, int32_t value2);
  int32_t StopPlayBack(int32_t handle);

  // 0 for an unknown handle.
  float GetPlayPos(int32_t handle) const;
  int32_t SetPlayPos(int32_t handle, float position);
  // For sound, colour and pictures; null for an unknown handle and without a window.
  std::shared_ptr<CPlayerPort> FindPort(int32_t handle) const;

  int32_t GetFileByName(const DevicePtr& device, const RecordFileInfo* record, const char* path,
                        const RecordingReceivers& receivers);
  // Also 0, when nothing would take the bytes, and kFolderFailureHandle, which sets the last error.
  int32_t GetFileByTime(const DevicePtr& device, RecordFindInfo* span, const char* folder, bool merge,
                        const RecordingReceivers& receivers);
  int32_t PauseDownload(int32_t handle, bool pause);
  // The percent.
  int32_t GetDownloadPos(int32_t handle) const;
  int32_t StopGetFile(int32_t handle);

  void CloseByDevice(const DevicePtr& device) override;

 private:
  using SessionPtr = std::shared_ptr<RecordingSession>;

  int32_t PlaySpan(const DevicePtr& device, const RecordFindInfo& span, int32_t streamType,
                   const RecordingReceivers& receivers);
  int32_t Open(const DevicePtr& device, const SessionPtr& session,
               Milliseconds startWait = RecordingSession::kStartWait);
  // False when the handle was not listed.
  bool Forget(int32_t handle);

  template <typename Session>
  std::shared_ptr<Session> Find(int32_t handle) const;
  template <typename Session>
  int32_t Stop(int32_t handle);

  mutable std::mutex mutex_;
  std::map<int32_t, SessionPtr> sessions_;
  StoppedStreams stopped_;
};

}  // namespace TQ_QUARVEL
