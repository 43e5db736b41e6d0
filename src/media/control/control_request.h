// How the control commands wait for their answer and judge it. Any thread may call.
//
// The operations of this folder give VELTRA_OK, an error code, or kDeclined.
#pragma once

#include <cstdint>
#include <functional>

#include "exchange/envelope.h"
#include "runtime/last_error.h"
#include "session/request.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {

// For the commands that a device answers at once.
inline constexpr Milliseconds kControlWait{2000};

// Devices answer these commands with all sorts of numbers, so only a known refusal fails.
int32_t ControlOutcome(int32_t ret);

// Sends the command and gives the outcome of its answer. `read` sees the answer on the calling thread,
// whatever it says.
int32_t Control(const DevicePtr& device, const Request& request, Milliseconds wait,
                const std::function<void(const ReplyEnvelope& answer)>& read = nullptr);

// The same for a command that stops a callback's data. Inside such a callback no answer can arrive, and
// having sent it is enough.
int32_t ControlStop(const DevicePtr& device, const Request& request);

}  // namespace TQ_QUARVEL
