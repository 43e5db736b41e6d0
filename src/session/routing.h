// Hands each packet of a session to the channel or the waiting request that it is for. Runs on the
// transport's delivery thread.
#pragma once

#include "transport/socket_interface.h"

namespace TQ_QUARVEL {

class CDvrDevice;

// A packet that nobody waits for is dropped.
PacketVerdict OnDeviceData(CDvrDevice& device, const Packet& packet);

}  // namespace TQ_QUARVEL
