// The packets in which the microphone's sound travels to a device. Pure functions: any thread.
#pragma once

#include <cstddef>

#include "runtime/bytes.h"

namespace TQ_QUARVEL {

// What one packet holds, in bytes of 16-bit samples.
inline constexpr size_t kMostCaptureBytes = 8176;

// Signed 16-bit samples, at most kMostCaptureBytes, as G.711 A-law behind the packet's header. An odd last
// byte is left out.
Bytes TalkAudioFrame(ByteView samples);

}  // namespace TQ_QUARVEL
