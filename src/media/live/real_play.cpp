#include "media/live/real_play.h"

#include <vector>

#include "quarvel/errors.h"
#include "runtime/handles.h"

namespace TQ_QUARVEL {

int32_t CRealPlay::RealPlay(const DevicePtr& device, const LiveStream& stream, VELTRA_WINDOW window) {
  const MediaChannelPtr running = Share(*device, stream);
  if (!running) return StartStream(device, stream, window);
  if (window == 0 || running->Session().OpenWindow(window)) return running->Session().Handle();
  Release(running->Session().Handle());
  return VELTRA_ERROR_PLAYER;
}

int32_t CRealPlay::StartStream(const DevicePtr& device, const LiveStream& stream, VELTRA_WINDOW window) {
  const int32_t handle = NextHandle();
  const auto channel = std::make_shared<CDvrMediaChannel>(device, stream, handle);
  if (window != 0 && !channel->Session().OpenWindow(window)) return VELTRA_ERROR_PLAYER;
  if (const int32_t error = channel->Start(device)) return error;
  {
    const std::lock_guard lock(mutex_);
    if (!device->IsLoggedOut()) {
      views_[handle] = {channel};
      return handle;
    }
  }
  channel->Stop();
  return VELTRA_ERROR_INVALID_HANDLE;
}

int32_t CRealPlay::StopRealPlay(int32_t handle, VELTRA_WINDOW window) {
  const MediaChannelPtr channel = Find(handle);
  if (!channel || !Release(handle)) {
    stopped_.WaitForStream(handle);
    return VELTRA_ERROR_INVALID_HANDLE;
  }
  channel->Session().CloseWindow(window);
  return VELTRA_OK;
}

int32_t CRealPlay::PauseRealPlay(int32_t handle, bool pause) {
  const MediaChannelPtr channel = Find(handle);
  if (!channel) return VELTRA_ERROR_INVALID_HANDLE;
  return channel->Pause(pause) ? VELTRA_OK : VELTRA_ERROR_CHANNEL_SEND;
}

int32_t CRealPlay::SetRealDataCallBack(int32_t handle, const RealDataCallback& callback) {
  const MediaChannelPtr channel = Find(handle);
  if (!channel) return VELTRA_ERROR_INVALID_HANDLE;
  return channel->Session().AddCallback(callback) ? VELTRA_OK : VELTRA_ERROR_PLAYER;
}

int32_t CRealPlay::DelRealDataCallBack(int32_t handle, const RealDataCallback& callback) {
  const MediaChannelPtr channel = Find(handle);
  if (!channel) return VELTRA_ERROR_INVALID_HANDLE;
  channel->Session().RemoveCallback(callback);
  return VELTRA_OK;
}

std::shared_ptr<CPlayerPort> CRealPlay::FindPort(int32_t handle) const {
  const MediaChannelPtr channel = Find(handle);
  return channel ? channel->Session().FirstPort() : nullptr;
}

void CRealPlay::CloseByDevice(const DevicePtr& device) {
  ptz_.CloseByDevice(device);
  std::vector<MediaChannelPtr> closing;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [handle, view] : views_) {
      if (view.channel->LoginId() == device->LoginId()) closing.push_back(view.channel);
    }
    for (const MediaChannelPtr& channel : closing) Unlist(*channel);
  }
  for (const MediaChannelPtr& channel : closing) channel->Stop();
  stopped_.WaitForDevice(device->LoginId());
}

CRealPlay::MediaChannelPtr CRealPlay::Find(int32_t handle) const {
  const std::lock_guard lock(mutex_);
  const auto found = views_.find(handle);
  return found == views_.end() ? nullptr : found->second.channel;
}

CRealPlay::MediaChannelPtr CRealPlay::Share(const CDvrDevice& device, const LiveStream& stream) {
  const std::lock_guard lock(mutex_);
  for (auto& [handle, view] : views_) {
    const CDvrMediaChannel& channel = *view.channel;
    if (channel.LoginId() == device.LoginId() && channel.ChannelNumber() == stream.channel &&
        channel.StreamType() == stream.streamType) {
      ++view.uses;
      return view.channel;
    }
  }
  return nullptr;
}

bool CRealPlay::Release(int32_t handle) {
  std::unique_lock lock(mutex_);
  const auto found = views_.find(handle);
  if (found == views_.end()) return false;
  if (--found->second.uses > 0) return true;
  const MediaChannelPtr channel = found->second.channel;
  Unlist(*channel);
  lock.unlock();
  channel->Stop();
  return true;
}

void CRealPlay::Unlist(CDvrMediaChannel& channel) {
  const RealPlaySession& session = channel.Session();
  for (const auto& gate : session.Gates()) stopped_.Add(channel.LoginId(), session.Handle(), gate);
  views_.erase(session.Handle());
}

}  // namespace TQ_QUARVEL
