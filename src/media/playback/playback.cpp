#include "media/playback/playback.h"

#include <string>
#include <utility>
#include <vector>

#include "quarvel/errors.h"
#include "runtime/handles.h"
#include "runtime/last_error.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

static_assert(kFolderFailureHandle == VELTRA_DOWNLOAD_FOLDER_FAILED);

constexpr Milliseconds kStartByNameWait{10000};

bool IsPlayable(const RecordFindInfo* span, const RecordingReceivers& receivers) {
  const bool hasUser = receivers.data.user != 0 || receivers.frame.user != 0;
  return span != nullptr && hasUser && (span->window != 0 || receivers.TakeStream());
}

}  // namespace

template <typename Session>
std::shared_ptr<Session> CPlayBack::Find(int32_t handle) const {
  const std::lock_guard lock(mutex_);
  const auto found = sessions_.find(handle);
  return found == sessions_.end() ? nullptr : std::dynamic_pointer_cast<Session>(found->second);
}

// The caller holds the session, so it is not destroyed under the lock.
bool CPlayBack::Forget(int32_t handle) {
  const std::lock_guard lock(mutex_);
  const auto found = sessions_.find(handle);
  if (found == sessions_.end()) return false;
  stopped_.Add(found->second->LoginId(), handle, found->second->Gate());
  const auto playback = std::dynamic_pointer_cast<PlayBackSession>(found->second);
  if (playback && playback->Port()) stopped_.Add(playback->LoginId(), handle, playback->Port()->Gate());
  sessions_.erase(found);
  return true;
}

template <typename Session>
int32_t CPlayBack::Stop(int32_t handle) {
  const auto session = Find<Session>(handle);
  if (!session || !Forget(handle)) {
    stopped_.WaitForStream(handle);
    return VELTRA_ERROR_INVALID_HANDLE;
  }
  session->Stop();
  return VELTRA_OK;
}

int32_t CPlayBack::Open(const DevicePtr& device, const SessionPtr& session, Milliseconds startWait) {
  const int32_t handle = session->Handle();
  if (const int32_t error = session->Prepare(device, [this, handle] { Forget(handle); })) return error;
  {
    // Listed before it starts, since its first callback may already use the handle.
    const std::lock_guard lock(mutex_);
    if (device->IsLoggedOut()) return VELTRA_ERROR_INVALID_HANDLE;
    sessions_.emplace(handle, session);
  }
  int32_t error = VELTRA_ERROR_NO_RESOURCES;
  RunGuarded([&] { error = session->Open(startWait); });
  if (!error) return handle;
  Stop<RecordingSession>(handle);
  return error;
}

void CPlayBack::CloseByDevice(const DevicePtr& device) {
  std::vector<int32_t> handles;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [handle, session] : sessions_) {
      if (session->LoginId() == device->LoginId()) handles.push_back(handle);
    }
  }
  for (const int32_t handle : handles) Stop<RecordingSession>(handle);
  stopped_.WaitForDevice(device->LoginId());
}

int32_t CPlayBack::PlayBackByName(const DevicePtr& device, const RecordFileInfo* record,
                                  const RecordingReceivers& receivers) {
  if (record == nullptr || (record->window == 0 && !receivers.TakeStream())) return VELTRA_ERROR_BAD_ARGUMENT;
  const std::vector files{FileOfRecord(*record)};
  return Open(device, std::make_shared<PlayBackSession>(device->LoginId(), files, receivers, record->window),
              kStartByNameWait);
}

int32_t CPlayBack::PlayBackByTime(const DevicePtr& device, const RecordFindInfo* span,
                                  const RecordingReceivers& receivers) {
  if (!IsPlayable(span, receivers)) return VELTRA_ERROR_BAD_ARGUMENT;
  auto listed = FindRecordFiles(device, *span);
  if (!listed) return listed.Error();
  RecordedStream& first = listed->files.front().stream;
  first.startTime = TimeOf(span->startTime);
  first.endTime = TimeOf(span->endTime);
  first.playMode = PlayMode::kByTime;
  return Open(device,
              std::make_shared<PlayBackSession>(device->LoginId(), listed->files, receivers, span->window));
}

int32_t CPlayBack::PlayBackByTimeEx(const DevicePtr& device, const RecordFindInfo* span,
                                    const RecordingReceivers& receivers) {
  if (!IsPlayable(span, receivers)) return VELTRA_ERROR_BAD_ARGUMENT;
  return PlaySpan(device, *span, span->streamType, receivers);
}

int32_t CPlayBack::PlayBackByTimeV2(const DevicePtr& device, const RecordFindInfo* span,
                                    const RecordingReceivers& receivers) {
  if (!IsPlayable(span, receivers)) return VELTRA_ERROR_BAD_ARGUMENT;
  return PlaySpan(device, *span, 0, receivers);
}

int32_t CPlayBack::PlaySpan(const DevicePtr& device, const RecordFindInfo& span, int32_t streamType,
                            const RecordingReceivers& receivers) {
  const RecordedStream stream{.channel = span.channel,
                              .endTime = TimeOf(span.endTime),
                              .streamType = streamType,
                              .startValue = span.fileType};
  const std::vector files{SpanFrom(stream, TimeOf(span.startTime))};
  return Open(device, std::make_shared<PlayBackSession>(device->LoginId(), files, receivers, span.window));
}

int32_t CPlayBack::PlayBackControl(int32_t handle, uint32_t action, int32_t value, int32_t value2) {
  if (action > VELTRA_PLAYBACK_INTELLIGENT) return VELTRA_OK;
  const auto session = Find<PlayBackSession>(handle);
  if (!session) return VELTRA_ERROR_INVALID_HANDLE;
  switch (action) {
    case VELTRA_PLAYBACK_PAUSE: return session->Pause(true);
    case VELTRA_PLAYBACK_CONTINUE: return session->Pause(false);
    case VELTRA_PLAYBACK_SEEK: return session->SeekSeconds(value);
    case VELTRA_PLAYBACK_FAST: return session->SetPlaySpeed(true, value);
    case VELTRA_PLAYBACK_SLOW: return session->SetPlaySpeed(false, value);
    case VELTRA_PLAYBACK_SEEK_PERCENT: return session->SeekPercent(value);
    default: return session->SetIntelligentPlay(value, value2);
  }
}

int32_t CPlayBack::StopPlayBack(int32_t handle) { return Stop<PlayBackSession>(handle); }

float CPlayBack::GetPlayPos(int32_t handle) const {
  const auto session = Find<PlayBackSession>(handle);
  return session ? session->GetPlayPos() : 0.0F;
}

int32_t CPlayBack::SetPlayPos(int32_t handle, float position) {
  const auto session = Find<PlayBackSession>(handle);
  return session ? session->SetPlayPos(position) : VELTRA_ERROR_INVALID_HANDLE;
}

std::shared_ptr<CPlayerPort> CPlayBack::FindPort(int32_t handle) const {
  const auto session = Find<PlayBackSession>(handle);
  return session ? session->Port() : nullptr;
}

int32_t CPlayBack::GetFileByName(const DevicePtr& device, const RecordFileInfo* record, const char* path,
                                 const RecordingReceivers& receivers) {
  if (record == nullptr || (path == nullptr && !receivers.TakeStream())) return VELTRA_ERROR_BAD_ARGUMENT;
  DownloadTarget target;
  if (path != nullptr) target.paths.emplace_back(path);
  const SpanFiles listed{.files = {FileOfRecord(*record)}};
  return Open(device,
              std::make_shared<DownloadSession>(device->LoginId(), listed, std::move(target), receivers));
}

int32_t CPlayBack::GetFileByTime(const DevicePtr& device, RecordFindInfo* span, const char* folder,
                                 bool merge, const RecordingReceivers& receivers) {
  if (span == nullptr) return VELTRA_ERROR_BAD_ARGUMENT;
  const std::string folderName(TextOrEmpty(folder));
  if (folderName.empty() && !receivers.TakeStream()) return 0;

  auto listed = FindRecordFiles(device, *span);
  if (!listed) return listed.Error();
  if (IsPictureSpan(*span)) {
    merge = false;
    for (RecordedFile& file : listed->files) file.picture = true;
  }

  DownloadTarget target{.merged = merge};
  if (!folderName.empty()) {
    if (!CreateRecordFolder(folderName)) {
      StoreLastError(VELTRA_ERROR_WRITE_FILE);
      return kFolderFailureHandle;
    }
    target = TargetInFolder(folderName, *span, listed->files, merge);
  }
  return Open(device,
              std::make_shared<DownloadSession>(device->LoginId(), *listed, std::move(target), receivers));
}

int32_t CPlayBack::PauseDownload(int32_t handle, bool pause) {
  const auto session = Find<DownloadSession>(handle);
  return session ? session->Pause(pause) : VELTRA_ERROR_INVALID_HANDLE;
}

int32_t CPlayBack::GetDownloadPos(int32_t handle) const {
  const auto session = Find<DownloadSession>(handle);
  return session ? session->GetDownloadPos() : VELTRA_ERROR_INVALID_HANDLE;
}

int32_t CPlayBack::StopGetFile(int32_t handle) { return Stop<DownloadSession>(handle); }

}  // namespace TQ_QUARVEL
