// The channel of one playback or download: hands what arrives to its listener and sends the requests that
// steer the stream. It serves file after file of a span, so that they share one claimed connection.
//
// Any thread may call. Only Claim, Start and Stop wait.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "session/channel.h"
#include "session/requests/stream_requests.h"
#include "session/start_request.h"

namespace TQ_QUARVEL {

// Called on the transport's delivery thread, with no lock held.
class IRecordingListener {
 public:
  virtual PacketVerdict OnStreamData(ByteView data) = 0;
  virtual void OnStreamEnd() = 0;
  virtual void OnStreamLost() = 0;

 protected:
  ~IRecordingListener() = default;
};

class CDvrDownLoadChannel final : public CDvrChannel,
                                  public std::enable_shared_from_this<CDvrDownLoadChannel> {
 public:
  CDvrDownLoadChannel(const DevicePtr& device, const RecordedStream& first,
                      std::weak_ptr<IRecordingListener> listener);

  // Whether another channel of this type and number is filed, so that a claim would fail.
  bool IsTaken() const;

  // Files the channel and gets it a connection, also anew after a loss. 0 or an error code.
  int32_t Claim(const RecordedStream& stream);

  // Makes this the stream that requests speak of, and starts it. 0 or an error code.
  int32_t Start(const RecordedStream& stream, Milliseconds wait);

  // These are false, and send nothing, unless the stream is open: started, and since then neither stopped nor
  // closed by the device with an empty packet.
  bool Control(PlayKind kind, int32_t value = 0, int32_t speed = 0);
  bool Pause(bool pause) { return Control(pause ? PlayKind::kPause : PlayKind::kContinue); }
  bool Locate(int64_t secondsFromStart);
  // Starts the same stream once more, without waiting.
  bool Restart();

  // Stops an open stream. Waiting for the answer lets what is still on its way arrive, so that it is not
  // taken for the beginning of the next stream; there is no need for that when the connection ends too.
  void Stop(bool awaitAnswer);

  // Has a packet that the listener could not take offered again.
  void ResumeConnection() const;

  // For good: no stream starts afterwards.
  void Close() override;
  // As Close, but sends no stop: for the channel of an ended file that the next file of a span replaces.
  void Retire();

  PacketVerdict OnData(ByteView data) override;
  void OnEnd() override;
  void OnLinkLost(LinkKind link) override;

 private:
  bool Post(const RecordedStream& stream, PlayKind kind, int32_t value = 0, int32_t speed = 0) const;
  void NoteStreamBegun();

  const std::weak_ptr<IRecordingListener> listener_;

  std::mutex mutex_;
  RecordedStream stream_;
  std::shared_ptr<StartRequest> starting_;  // until the stream has begun
  bool open_ = false;
  bool closed_ = false;
};

}  // namespace TQ_QUARVEL
