// What the process asks of the operating system about itself and its machine. Any thread may call.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

namespace TQ_QUARVEL {

// The number by which debuggers and system tools know the calling thread.
uint32_t OsCurrentThreadId() noexcept;

// Names the calling thread for debuggers; the system may cut the name short.
void SetCurrentThreadName(const std::string& name);

// Joins the thread. On Windows no thread can end while the caller is inside the loader, in a DLL's static
// destructor say: one that has set `done` and still does not end is left to do so afterwards.
void JoinThread(std::thread& thread, const std::atomic<bool>& done);

// Whether the system has killed every other thread, wherever it stood, because the process is ending.
bool AreOtherThreadsKilled() noexcept;

// The logical processors that this process may run on; at least 1.
int ProcessorCount() noexcept;

// How many descriptors (sockets and files) the process may have open at once, as far as the system limits it
// per process; SIZE_MAX where it does not.
size_t OpenDescriptorLimit() noexcept;

// Shows the text to an attached debugger. Without one the text goes nowhere.
void WriteDebuggerOutput(const std::string& text);

// The system's default locale as Windows numbers it. Other systems give that of US English, 0x0409.
uint32_t SystemLocaleId() noexcept;

// The calendar fields of a moment in the local time zone; none when the system cannot express it.
std::optional<std::tm> ToLocalTime(std::time_t moment) noexcept;

// Whether a listening socket needs address reuse to take a port that was just given up. On Windows it does
// not, and with it would take the port from another program.
bool ListenerNeedsAddressReuse() noexcept;

// Whether an accepted stream is best read through a receive that lends the system a buffer, rather than a
// wait for readiness and a read. On a completion port the readiness is one more round through the port, and
// every round queues behind the completions of all the other sockets.
bool AcceptedStreamsLendBuffers() noexcept;

// While one of these lives, sleeps and timed waits are accurate to about 1 ms.
class FineTimerResolution {
 public:
  FineTimerResolution() noexcept;
  ~FineTimerResolution();
  FineTimerResolution(const FineTimerResolution&) = delete;
  FineTimerResolution& operator=(const FineTimerResolution&) = delete;
};

}  // namespace TQ_QUARVEL
