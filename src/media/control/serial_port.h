// Writing to and reading from a device's serial ports. Any thread may call; results as in control_request.h.
#pragma once

#include <cstdint>

#include "session/request.h"

namespace TQ_QUARVEL {

int32_t SerialWrite(const DevicePtr& device, int32_t serialType, ByteView data);

// `length` receives the number of bytes stored, also after a failure.
int32_t SerialRead(const DevicePtr& device, int32_t serialType, MutableByteView buffer, int32_t& length);

}  // namespace TQ_QUARVEL
