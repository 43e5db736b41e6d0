// What a playback and a download have in common: a list of files that are started one after the other, the
// flow buffer that takes their bytes, and the pump thread that empties it into a sink, starts each further
// file and reports the outcome. The pump lasts as long as the session, so a stream that has ended can go on.
//
// Any thread may call, also inside a callback. Locks are taken in this order: turn_, mutex_, the flow
// buffer's, the channel's. None is held while the application is called.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "media/playback/download_channel.h"
#include "media/playback/recorded_files.h"
#include "media/playback/recording_callbacks.h"
#include "media/playback/stream_flow_buffer.h"
#include "media/playback/stream_sinks.h"
#include "runtime/event.h"
#include "runtime/os_thread.h"

namespace TQ_QUARVEL {

class RecordingSession : public IRecordingListener, public std::enable_shared_from_this<RecordingSession> {
 public:
  static constexpr Milliseconds kStartWait{5000};

  virtual ~RecordingSession() = default;

  int32_t Handle() const { return handle_; }
  int32_t LoginId() const { return loginId_; }

  std::weak_ptr<CallbackGate> Gate();

  // Once, before any other thread knows the session. `forget` takes it off its owner's list when it gives up.
  int32_t Prepare(const DevicePtr& device, std::function<void()> forget);

  // Starts the first file, then the pump. 0 or an error code; after an error the session must be stopped.
  int32_t Open(Milliseconds startWait);

  // 0 or VELTRA_ERROR_PAUSE.
  virtual int32_t Pause(bool pause);

  // Afterwards no callback comes. Outside a callback it also waits for the pump.
  void Stop();

  PacketVerdict OnStreamData(ByteView data) final;
  void OnStreamEnd() final;
  void OnStreamLost() final;

 protected:
  // `files` is not empty. Each further file is started no sooner than `gap` after the end of the one before.
  RecordingSession(int32_t loginId, std::vector<RecordedFile> files, const RecordingReceivers& receivers,
                   Milliseconds gap = {});

  RecordingCallbacks& Callbacks() { return callbacks_; }
  std::shared_ptr<CDvrDownLoadChannel> Channel() const;
  int32_t TotalKib() const { return totalKib_; }
  // For the pump only. False once the sink has asked for nothing more.
  bool HasSink() const { return sink_ != nullptr; }

  // Moves within the only file, starting it again if it has ended.
  bool Locate(int64_t secondsFromStart);

  // Stops the stream and starts this one in place of all files. The session does not survive a failure.
  int32_t Replace(RecordedFile file);

  // Ends the application's pause, if there is one, and sends only what that pause has kept back.
  void EndPause();

 private:
  enum class Phase {
    kIdle,  // no stream is expected: before a start and after the stop
    kStreaming,
    kBetweenFiles,
    kEnded,
    kFailed,
  };

  enum class Progress { kMoved, kEmpty, kRefused };

  // Null when only OnReceived wants the bytes.
  virtual Result<SinkPtr> MakeSink() = 0;
  // Before and after the start of a file; an error keeps it from starting.
  virtual int32_t PrepareFile(size_t /*index*/) { return 0; }
  virtual void OnFileStarted() {}
  // On the delivery thread: whether more bytes are welcome, and the bytes that have been accepted.
  virtual bool HasRoom() { return true; }
  virtual void OnReceived(ByteView /*data*/) {}
  // Whether the stream is still of use when the sink wants no more of it.
  virtual bool KeepsData() const { return false; }
  // On the pump, when the sink has had all that it will get: 0, or why something is missing.
  virtual void Conclude(int32_t error) = 0;
  // At the stop, when no callback runs any more.
  virtual void Release() = 0;

  int32_t StartFile(size_t index, Milliseconds wait);
  void FollowChannelOf(const RecordedStream& stream);
  int32_t EnsureClaimed(const RecordedStream& stream);
  void BeginStreaming();
  void Fail(int32_t error);
  void Throttle(bool stopFeeding);
  void GiveUp();

  void Pump();
  void PumpOnce();
  Progress DeliverBatch();
  std::optional<Delivery> DeliverStep();
  void EndDelivery();
  std::optional<Milliseconds> TimeToNextFile();
  void StartNextFile();
  void ConcludeIfOver();

  const int32_t handle_;
  const int32_t loginId_;
  const int32_t totalKib_;
  const Milliseconds gap_;
  RecordingCallbacks callbacks_;
  StreamFlowBuffer flow_;
  std::function<void()> forget_;
  std::atomic<bool> paused_ = false;        // by the application
  std::atomic<bool> continueOwed_ = false;  // the flow buffer has drained during that pause

  // Held by whoever starts or moves the stream, also while the device's answer is awaited.
  std::mutex turn_;

  std::mutex mutex_;
  std::vector<RecordedFile> files_;  // changed under both locks
  size_t index_ = 0;                 // likewise
  Phase phase_ = Phase::kIdle;
  Clock::time_point nextFileAt_;
  size_t prefixLeft_ = 0;  // of a picture
  int32_t error_ = 0;
  bool claimed_ = false;
  bool buffering_ = false;
  bool concluded_ = false;
  std::atomic<bool> stopped_ = false;  // set under the lock

  // Replaced, also under mutex_, when a span goes on with a file of another video channel.
  mutable std::mutex channelMutex_;
  std::shared_ptr<CDvrDownLoadChannel> channel_;

  // The pump's own.
  SinkPtr sink_;
  uint64_t sinkGeneration_ = 0;
  bool sinkFinished_ = false;
  bool givingUp_ = false;

  COSEvent wake_;
  COSThread pump_;
};

}  // namespace TQ_QUARVEL
