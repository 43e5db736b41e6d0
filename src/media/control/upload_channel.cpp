#include "media/control/upload_channel.h"

#include "media/control/control_request.h"
#include "quarvel/errors.h"
#include "session/requests/control_requests.h"

namespace TQ_QUARVEL {

int32_t CUploadChannel::Start(const DevicePtr& device, int32_t kind, Callback callback) {
  if (!Add(kind, callback)) return kDeclined;
  const int32_t error = Control(device, UploadStartRequest(device->SessionId(), kind), kControlWait);
  if (error) Replace(kind, std::nullopt);
  return error;
}

int32_t CUploadChannel::Stop(const DevicePtr& device, int32_t kind) {
  if (const int32_t error = ControlStop(device, UploadStopRequest(device->SessionId(), kind))) return error;
  if (IsIdle()) return kDeclined;
  Replace(kind, std::nullopt);
  return VELTRA_OK;
}

}  // namespace TQ_QUARVEL
