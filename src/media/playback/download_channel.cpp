#include "media/playback/download_channel.h"

#include <utility>

#include "quarvel/errors.h"
#include "runtime/calendar.h"
#include "session/device.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kAnswerWait{5000};

}  // namespace

CDvrDownLoadChannel::CDvrDownLoadChannel(const DevicePtr& device, const RecordedStream& first,
                                         std::weak_ptr<IRecordingListener> listener)
    : CDvrChannel(device, first.download ? ChannelType::kDownload : ChannelType::kPlayback, first.channel),
      listener_(std::move(listener)) {}

int32_t CDvrDownLoadChannel::Claim(const RecordedStream& stream) {
  const DevicePtr device = Device();
  if (!device) return VELTRA_ERROR_INVALID_HANDLE;
  device->CloseChannel(*this);
  if (const int32_t error = device->OpenDownloadChannel(shared_from_this(), stream)) {
    return error == VELTRA_ERROR_CLAIM_REFUSED && !stream.download ? error : VELTRA_ERROR_OPEN_CHANNEL;
  }
  if (const std::lock_guard lock(mutex_); !closed_) return VELTRA_OK;
  device->CloseChannel(*this);
  return VELTRA_ERROR_INVALID_HANDLE;
}

int32_t CDvrDownLoadChannel::Start(const RecordedStream& stream, Milliseconds wait) {
  const DevicePtr device = Device();
  {
    const std::lock_guard lock(mutex_);
    if (!device || closed_) return VELTRA_ERROR_INVALID_HANDLE;
    stream_ = stream;
    open_ = true;
  }
  const int32_t outcome = RequestOutcome(
      device, PlayBackRequest(device->SessionId(), stream, PlayKind::kStart, stream.startValue), wait);
  return outcome == VELTRA_ERROR_OPEN_CHANNEL ? VELTRA_ERROR_GENERAL : outcome;
}

// Posted rather than just sent, or its answer would pass for that of the next start.
bool CDvrDownLoadChannel::Post(const RecordedStream& stream, PlayKind kind, int32_t value,
                               int32_t speed) const {
  const DevicePtr device = Device();
  return device &&
         PostRequest(device, PlayBackRequest(device->SessionId(), stream, kind, value, speed), kAnswerWait);
}

bool CDvrDownLoadChannel::Control(PlayKind kind, int32_t value, int32_t speed) {
  const std::lock_guard lock(mutex_);
  return open_ && Post(stream_, kind, value, speed);
}

bool CDvrDownLoadChannel::Locate(int64_t secondsFromStart) {
  const std::lock_guard lock(mutex_);
  RecordedStream moved = stream_;
  moved.startTime = FromSeconds(ToSeconds(stream_.startTime) + secondsFromStart);
  return open_ && Post(moved, PlayKind::kLocate);
}

bool CDvrDownLoadChannel::Restart() {
  const std::lock_guard lock(mutex_);
  open_ = !closed_ && Post(stream_, PlayKind::kStart, stream_.startValue);
  return open_;
}

void CDvrDownLoadChannel::Stop(bool awaitAnswer) {
  std::unique_lock lock(mutex_);
  const bool wasOpen = std::exchange(open_, false);
  const RecordedStream stream = stream_;
  lock.unlock();

  const DevicePtr device = Device();
  if (!wasOpen || !device) return;
  device->ResumeDownloads();
  if (awaitAnswer && !device->IsLoggedOut()) {
    RequestOutcome(device, PlayBackRequest(device->SessionId(), stream, PlayKind::kStop), kAnswerWait);
  } else {
    Post(stream, PlayKind::kStop);
  }
}

void CDvrDownLoadChannel::ResumeConnection() const {
  if (const DevicePtr device = Device()) device->ResumeDownloads();
}

void CDvrDownLoadChannel::Close() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  Stop(false);
  CDvrChannel::Close();
}

PacketVerdict CDvrDownLoadChannel::OnData(ByteView data) {
  if (data.empty()) {
    const std::lock_guard lock(mutex_);
    open_ = false;
    return PacketVerdict::kTaken;
  }
  const auto listener = listener_.lock();
  return listener ? listener->OnStreamData(data) : PacketVerdict::kTaken;
}

void CDvrDownLoadChannel::OnEnd() {
  if (const auto listener = listener_.lock()) listener->OnStreamEnd();
}

void CDvrDownLoadChannel::OnLinkLost(LinkKind /*link*/) {
  if (const auto listener = listener_.lock()) listener->OnStreamLost();
}

}  // namespace TQ_QUARVEL
