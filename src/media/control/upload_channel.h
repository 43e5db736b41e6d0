// What a device reports by itself, by VELTRA_UploadKind. Any thread; results as in control_request.h.
#pragma once

#include "media/control/push_channel.h"

namespace TQ_QUARVEL {

class CUploadChannel final : public PushChannel {
 public:
  static constexpr ChannelType kType = ChannelType::kUpload;

  explicit CUploadChannel(const DevicePtr& device) : PushChannel(device, kType) {}

  int32_t Start(const DevicePtr& device, int32_t kind, Callback callback);
  int32_t Stop(const DevicePtr& device, int32_t kind);
};

}  // namespace TQ_QUARVEL
