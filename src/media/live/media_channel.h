// The device's side of one live stream: claims it, starts, pauses and stops it, and passes what arrives to
// its session. Any thread may call.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "media/live/real_play_session.h"
#include "session/channel.h"
#include "session/requests/stream_requests.h"

namespace TQ_QUARVEL {

class CDvrMediaChannel final : public CDvrChannel, public std::enable_shared_from_this<CDvrMediaChannel> {
 public:
  CDvrMediaChannel(const DevicePtr& device, const LiveStream& stream, int32_t handle);

  int32_t LoginId() const { return loginId_; }
  int32_t StreamType() const { return stream_.streamType; }
  RealPlaySession& Session() { return session_; }

  // 0, or an error code and nothing left open on the device.
  int32_t Start(const DevicePtr& device);
  // False when the request could not be sent.
  bool Pause(bool pause);
  // Closes the session and tells the device. Waits for callbacks, and briefly for the answer.
  void Stop();

  PacketVerdict OnData(ByteView data) override;

 private:
  const int32_t loginId_;
  const LiveStream stream_;
  RealPlaySession session_;
  std::atomic<bool> started_ = false;
};

}  // namespace TQ_QUARVEL
