#include "platform/system.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <thread>

namespace TQ_QUARVEL {
namespace {

constexpr size_t kMaxThreadNameLength = 15;
constexpr uint32_t kLocaleUsEnglish = 0x0409;

bool IsDebuggerAttached() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("TracerPid:")) return !line.ends_with("\t0");
  }
  return false;
}

}  // namespace

uint32_t OsCurrentThreadId() noexcept { return static_cast<uint32_t>(gettid()); }

void SetCurrentThreadName(const std::string& name) {
  pthread_setname_np(pthread_self(), name.substr(0, kMaxThreadNameLength).c_str());
}

void JoinThread(std::thread& thread, const std::atomic<bool>&) { thread.join(); }

bool AreOtherThreadsKilled() noexcept { return false; }

int ProcessorCount() noexcept {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed);
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// There is no channel to a debugger here, but it shows the standard error of the program it runs.
void WriteDebuggerOutput(const std::string& text) {
  if (IsDebuggerAttached()) std::fputs(text.c_str(), stderr);
}

uint32_t SystemLocaleId() noexcept { return kLocaleUsEnglish; }

size_t OpenDescriptorLimit() noexcept {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return static_cast<size_t>(std::min<rlim_t>(limit.rlim_cur, SIZE_MAX));
}

bool ListenerNeedsAddressReuse() noexcept { return true; }

bool AcceptedStreamsLendBuffers() noexcept { return false; }

std::optional<std::tm> ToLocalTime(std::time_t moment) noexcept {
  std::tm fields{};
  if (!localtime_r(&moment, &fields)) return std::nullopt;
  return fields;
}

// Timers are always fine enough here.
FineTimerResolution::FineTimerResolution() noexcept = default;
FineTimerResolution::~FineTimerResolution() = default;

}  // namespace TQ_QUARVEL
