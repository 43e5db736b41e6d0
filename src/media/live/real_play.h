// The live views by handle, and the steering of their cameras. Any thread may call, also inside a callback;
// the lock is held only to look something up. Unless noted, a result is 0 or an error code.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "media/live/media_channel.h"
#include "media/live/ptz_control.h"
#include "media/stopped_streams.h"
#include "session/manager.h"

namespace TQ_QUARVEL {

class CRealPlay final : public IDeviceService {
 public:
  // The handle, or an error code. Views of one channel and stream type share their stream and their handle.
  int32_t RealPlay(const DevicePtr& device, const LiveStream& stream, VELTRA_WINDOW window);
  int32_t StopRealPlay(int32_t handle, VELTRA_WINDOW window);
  int32_t PauseRealPlay(int32_t handle, bool pause);

  int32_t SetRealDataCallBack(int32_t handle, const RealDataCallback& callback);
  int32_t DelRealDataCallBack(int32_t handle, const RealDataCallback& callback);

  // Sound, colour, pictures and recordings are done on the port of the view's oldest window. Null for an
  // unknown handle or a view without a window.
  std::shared_ptr<CPlayerPort> FindPort(int32_t handle) const;

  int32_t PTZControl(const DevicePtr& device, const PtzOrder& order) {
    return ptz_.SendPTZCommand(device, order);
  }

  void CloseByDevice(const DevicePtr& device) override;

 private:
  using MediaChannelPtr = std::shared_ptr<CDvrMediaChannel>;

  struct View {
    MediaChannelPtr channel;
    int32_t uses = 1;
  };

  MediaChannelPtr Find(int32_t handle) const;
  // Counts one more use of the stream, if it runs.
  MediaChannelPtr Share(const CDvrDevice& device, const LiveStream& stream);
  // Counts one use less, and stops the stream with the last. False for an unknown handle.
  bool Release(int32_t handle);
  // Needs the lock, and a reference to the channel.
  void Unlist(CDvrMediaChannel& channel);
  int32_t StartStream(const DevicePtr& device, const LiveStream& stream, VELTRA_WINDOW window);

  mutable std::mutex mutex_;
  std::map<int32_t, View> views_;
  StoppedStreams stopped_;
  PtzControl ptz_;
};

}  // namespace TQ_QUARVEL
