// The session's states: starting, receiving, moving and stopping. Its thread is in recording_pump.cpp.
#include "media/playback/recording_session.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "quarvel/errors.h"
#include "runtime/handles.h"

namespace TQ_QUARVEL {
namespace {

// A device sends this many bytes of its own before each picture.
constexpr size_t kPicturePrefixSize = 16;

int32_t TotalKibOf(const std::vector<RecordedFile>& files) {
  int64_t total = 0;
  for (const RecordedFile& file : files) total += std::max(file.sizeKib, 0);
  return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

}  // namespace

RecordingSession::RecordingSession(int32_t loginId, std::vector<RecordedFile> files,
                                   const RecordingReceivers& receivers, Milliseconds gap)
    : handle_(NextHandle()),
      loginId_(loginId),
      totalKib_(TotalKibOf(files)),
      gap_(gap),
      callbacks_(handle_, receivers),
      flow_([this](bool stopFeeding) { Throttle(stopFeeding); }, [this] { Channel()->ResumeConnection(); }),
      files_(std::move(files)) {}

std::weak_ptr<CallbackGate> RecordingSession::Gate() {
  return std::shared_ptr<CallbackGate>(shared_from_this(), &callbacks_.Gate());
}

int32_t RecordingSession::Prepare(const DevicePtr& device, std::function<void()> forget) {
  auto sink = MakeSink();
  if (!sink) return sink.Error();
  sink_ = std::move(*sink);
  buffering_ = sink_ != nullptr;
  forget_ = std::move(forget);
  channel_ = std::make_shared<CDvrDownLoadChannel>(device, files_.front().stream, weak_from_this());
  // Found out before the local file is created, which may be the other download's.
  return channel_->IsTaken() ? VELTRA_ERROR_CHANNEL_IN_USE : VELTRA_OK;
}

int32_t RecordingSession::Open(Milliseconds startWait) {
  const std::lock_guard turn(turn_);
  const int32_t error = StartFile(0, startWait);
  const std::lock_guard lock(mutex_);
  if (error) {
    phase_ = Phase::kIdle;
    return error;
  }
  // An early callback has stopped the session, which was open by then.
  if (stopped_) return VELTRA_OK;
  const bool running = pump_.Start("recording-pump", [self = shared_from_this()] { self->Pump(); });
  return running ? VELTRA_OK : VELTRA_ERROR_NO_RESOURCES;
}

int32_t RecordingSession::StartFile(size_t index, Milliseconds wait) {
  const RecordedStream& stream = files_[index].stream;
  if (const int32_t error = PrepareFile(index)) return error;
  FollowChannelOf(stream);
  if (const int32_t error = EnsureClaimed(stream)) return error;
  {
    const std::lock_guard lock(mutex_);
    if (stopped_) return VELTRA_ERROR_INVALID_HANDLE;
    if (!claimed_) return VELTRA_ERROR_OPEN_CHANNEL;
    index_ = index;
    BeginStreaming();
  }
  if (const int32_t error = Channel()->Start(stream, wait)) return error;
  OnFileStarted();
  return VELTRA_OK;
}

std::shared_ptr<CDvrDownLoadChannel> RecordingSession::Channel() const {
  const std::lock_guard lock(channelMutex_);
  return channel_;
}

// The device files a channel, and routes data to it, by its number.
void RecordingSession::FollowChannelOf(const RecordedStream& stream) {
  const auto current = Channel();
  const DevicePtr device = current->Device();
  if (!device || current->ChannelNumber() == stream.channel) return;
  current->Retire();
  const std::scoped_lock lock(mutex_, channelMutex_);
  if (stopped_) return;
  channel_ = std::make_shared<CDvrDownLoadChannel>(device, stream, weak_from_this());
  claimed_ = false;
}

int32_t RecordingSession::EnsureClaimed(const RecordedStream& stream) {
  // Set ahead, so that a loss right after the claim is not overlooked.
  if (const std::lock_guard lock(mutex_); std::exchange(claimed_, true)) return VELTRA_OK;
  const int32_t error = Channel()->Claim(stream);
  const std::lock_guard lock(mutex_);
  if (error) claimed_ = false;
  return error;
}

// Under mutex_.
void RecordingSession::BeginStreaming() {
  phase_ = Phase::kStreaming;
  prefixLeft_ = files_[index_].picture ? kPicturePrefixSize : 0;
  concluded_ = false;
}

// Under mutex_.
void RecordingSession::Fail(int32_t error) {
  phase_ = Phase::kFailed;
  error_ = error;
  wake_.Set();
}

PacketVerdict RecordingSession::OnStreamData(ByteView data) {
  std::unique_lock lock(mutex_);
  if (phase_ != Phase::kStreaming) return PacketVerdict::kTaken;
  if (!HasRoom()) return PacketVerdict::kNotNow;
  const size_t prefix = std::min(prefixLeft_, data.size());
  const ByteView content = data.subspan(prefix);
  if (buffering_ && !content.empty()) {
    try {
      if (!flow_.Input(content)) return PacketVerdict::kNotNow;
    } catch (const std::bad_alloc&) {
      Fail(VELTRA_ERROR_NO_RESOURCES);
      return PacketVerdict::kTaken;
    }
    wake_.Set();
  }
  prefixLeft_ -= prefix;
  lock.unlock();
  if (!content.empty()) OnReceived(content);
  return PacketVerdict::kTaken;
}

void RecordingSession::OnStreamEnd() {
  const std::lock_guard lock(mutex_);
  if (phase_ != Phase::kStreaming) return;
  phase_ = index_ + 1 < files_.size() ? Phase::kBetweenFiles : Phase::kEnded;
  nextFileAt_ = Clock::now() + gap_;
  wake_.Set();
}

void RecordingSession::OnStreamLost() {
  const std::lock_guard lock(mutex_);
  claimed_ = false;
  if (phase_ == Phase::kStreaming) Fail(VELTRA_ERROR_NETWORK);
}

int32_t RecordingSession::Pause(bool pause) {
  const bool before = paused_.exchange(pause);
  const bool sent = Channel()->Pause(pause);
  if (!sent && pause) paused_ = before;
  if (!pause) continueOwed_ = false;
  wake_.Set();
  return sent ? VELTRA_OK : VELTRA_ERROR_PAUSE;
}

void RecordingSession::EndPause() {
  if (paused_.exchange(false) && continueOwed_.exchange(false)) Channel()->Pause(false);
  wake_.Set();
}

// A buffer that runs empty must not undo the application's pause.
void RecordingSession::Throttle(bool stopFeeding) {
  const bool keptBack = !stopFeeding && paused_;
  continueOwed_ = keptBack;
  if (!keptBack) Channel()->Pause(stopFeeding);
}

bool RecordingSession::Locate(int64_t secondsFromStart) {
  const std::lock_guard turn(turn_);
  if (const std::lock_guard lock(mutex_); phase_ == Phase::kFailed || stopped_) return false;
  if (EnsureClaimed(files_[index_].stream)) return false;

  // Held to the end, so that the first bytes of the new position are not discarded with the old ones.
  const std::lock_guard lock(mutex_);
  const bool running =
      phase_ == Phase::kStreaming || (phase_ == Phase::kEnded && claimed_ && Channel()->Restart());
  if (!running) return false;
  flow_.Hold();
  const bool sent = Channel()->Locate(secondsFromStart);
  if (sent) {
    flow_.Reset();
    paused_ = false;
    BeginStreaming();
    wake_.Set();
  }
  flow_.Release();
  return sent;
}

int32_t RecordingSession::Replace(RecordedFile file) {
  std::unique_lock turn(turn_);
  {
    const std::lock_guard lock(mutex_);
    if (phase_ == Phase::kFailed) return error_;
    phase_ = Phase::kIdle;
    files_ = {std::move(file)};
    index_ = 0;
  }
  Channel()->Stop(true);
  paused_ = false;
  flow_.Reset();
  wake_.Set();
  const int32_t error = StartFile(0, kStartWait);
  turn.unlock();
  if (error) GiveUp();
  return error;
}

void RecordingSession::GiveUp() {
  forget_();
  Stop();
}

void RecordingSession::Stop() {
  std::unique_lock lock(mutex_);
  if (stopped_.exchange(true)) return;
  const bool midStream = std::exchange(phase_, Phase::kIdle) == Phase::kStreaming;
  lock.unlock();
  wake_.Set();

  callbacks_.Gate().Shut();
  // From a callback nothing is awaited: the pump, or the thread that would bring the answer, may wait for it.
  const bool mayWait = !CallbackGate::InCallback();
  mayWait ? pump_.Join() : pump_.Retire();
  Channel()->Stop(mayWait && (midStream || Channel()->Type() == ChannelType::kPlayback));
  Channel()->Close();
  Release();
}

}  // namespace TQ_QUARVEL
