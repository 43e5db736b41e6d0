#include "session/channel.h"

#include "session/device.h"

namespace TQ_QUARVEL {

void CDvrChannel::Close() {
  if (const DevicePtr device = Device()) device->CloseChannel(*this);
}

}  // namespace TQ_QUARVEL
