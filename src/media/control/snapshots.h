// Pictures that a device takes, fetched into a file or a buffer. Any thread may call; results as in
// control_request.h. `length` receives the number of bytes stored, also after a failure.
#pragma once

#include <cstdint>
#include <string_view>

#include "exchange/stream_records.h"
#include "session/request.h"

namespace TQ_QUARVEL {

int32_t CatchPic(const DevicePtr& device, int32_t channel, std::string_view fileName, uint32_t type);
int32_t CatchPicUI(const DevicePtr& device, std::string_view fileName, uint32_t screenPart);
int32_t CatchPicInBuffer(const DevicePtr& device, int32_t channel, MutableByteView buffer, int32_t& length,
                         uint32_t type);
int32_t GetNetPic(const DevicePtr& device, const NetBreviaryPic& thumbnails, MutableByteView buffer,
                  int32_t& length);

}  // namespace TQ_QUARVEL
