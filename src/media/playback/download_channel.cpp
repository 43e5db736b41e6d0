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

bool CDvrDownLoadChannel::IsTaken() const {
  const DevicePtr device = Device();
  const ChannelPtr filed = device ? device->FindChannel(Type(), ChannelNumber()) : nullptr;
  return filed && filed.get() != this;
}

int32_t CDvrDownLoadChannel::Claim(const RecordedStream& stream) {
  const DevicePtr device = Device();
  if (!device) return VELTRA_ERROR_INVALID_HANDLE;
  device->CloseChannel(*this);
  if (const int32_t error = device->OpenDownloadChannel(shared_from_this(), stream)) {
    const bool named =
        error == VELTRA_ERROR_CHANNEL_IN_USE || (error == VELTRA_ERROR_CLAIM_REFUSED && !stream.download);
    return named ? error : VELTRA_ERROR_OPEN_CHANNEL;
  }
  if (const std::lock_guard lock(mutex_); !closed_) return VELTRA_OK;
  device->CloseChannel(*this);
  return VELTRA_ERROR_INVALID_HANDLE;
}

int32_t CDvrDownLoadChannel::Start(const RecordedStream& stream, Milliseconds wait) {
  const DevicePtr device = Device();
  if (!device) return VELTRA_ERROR_INVALID_HANDLE;
  const std::lock_guard turn(device->RecordingStartTurn());
  const Request request = PlayBackRequest(device->SessionId(), stream, PlayKind::kStart, stream.startValue);
  const auto start = std::make_shared<StartRequest>(device, request, wait);
  bool followsFile = false;
  {
    // Sent under the lock, so that a stop cannot overtake it. The next file of a span needs only its start.
    const std::lock_guard lock(mutex_);
    if (closed_) return VELTRA_ERROR_INVALID_HANDLE;
    followsFile = std::exchange(open_, true);
    stream_ = stream;
    starting_ = start;
    if (!device->OpenRequest(start, request, nullptr)) return VELTRA_ERROR_GENERAL;
  }
  const int32_t outcome = start->Outcome();
  // A success that rests on the answer to an earlier request, a pause say, must not leave a span waiting for
  // ever for a file that does not come.
  return followsFile && start->IsInDoubt() ? VELTRA_ERROR_TIMEOUT : outcome;
}

void CDvrDownLoadChannel::NoteStreamBegun() {
  const std::lock_guard lock(mutex_);
  if (const auto start = std::exchange(starting_, nullptr)) start->OnStreamBegun();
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
  return open_ && Post(stream_, PlayKind::kStart, stream_.startValue);
}

void CDvrDownLoadChannel::Stop(bool awaitAnswer) {
  std::unique_lock lock(mutex_);
  const bool wasOpen = std::exchange(open_, false);
  const RecordedStream stream = stream_;
  lock.unlock();

  const DevicePtr device = Device();
  if (!wasOpen || !device) return;
  device->ResumeDownloads();
  if (awaitAnswer && !device->IsLoggedOut() && device->KeepsConnectionOf(*this)) {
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

void CDvrDownLoadChannel::Retire() {
  {
    const std::lock_guard lock(mutex_);
    open_ = false;
  }
  Close();
}

PacketVerdict CDvrDownLoadChannel::OnData(ByteView data) {
  if (data.empty()) {
    const std::lock_guard lock(mutex_);
    open_ = false;
    return PacketVerdict::kTaken;
  }
  NoteStreamBegun();
  const auto listener = listener_.lock();
  return listener ? listener->OnStreamData(data) : PacketVerdict::kTaken;
}

void CDvrDownLoadChannel::OnEnd() {
  NoteStreamBegun();
  if (const auto listener = listener_.lock()) listener->OnStreamEnd();
}

void CDvrDownLoadChannel::OnLinkLost(LinkKind /*link*/) {
  if (const auto listener = listener_.lock()) listener->OnStreamLost();
}

}  // namespace TQ_QUARVEL
