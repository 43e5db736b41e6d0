// Start and stop of the transport: one completion port with its worker threads, and the processing thread.
// Any thread may call these, also from inside a socket's callback.
#pragma once

#include <cstdint>

namespace TQ_QUARVEL {

// kSocketOk, also when it runs already: calls are not counted. kSocketFailed leaves nothing behind.
int32_t IocpStartup();

// Closes every socket that is still open, without reporting it, and joins the threads; so it waits for a
// callback that runs on another thread, while the caller's own is retired. Socket objects may outlive this
// call. Returns kSocketOk.
int32_t IocpCleanup();

// Whether this thread is inside a packet or disconnect callback. No other packet is delivered until it
// returns, so waiting for an answer here is in vain.
bool InPacketCallback();

}  // namespace TQ_QUARVEL
