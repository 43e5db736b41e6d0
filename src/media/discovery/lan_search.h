// The search for devices on the local network. It runs on its caller's thread and needs no session.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "exchange/discovery_records.h"
#include "runtime/bytes.h"
#include "runtime/clock.h"

namespace TQ_QUARVEL {

// Says whether the search is to go on.
using DeviceFoundHandler = std::function<bool(const NetCommonConfig_V2& device)>;

// Broadcasts for `wait` and hands over each device once. 0, or VELTRA_ERROR_NETWORK without sockets.
int32_t LanSearchDevice(Milliseconds wait, int32_t mode, const DeviceFoundHandler& onFound);

// None for a datagram that is no device's answer.
std::optional<NetCommonConfig_V2> ReadSearchAnswer(ByteView datagram);

}  // namespace TQ_QUARVEL
