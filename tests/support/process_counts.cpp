#include "support/process_counts.h"

#ifdef _WIN32

#include <windows.h>
// Needs the types of the header above.
#include <tlhelp32.h>

namespace sim {

size_t ThreadCount() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 thread{.dwSize = sizeof thread};
  size_t count = 0;
  for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread)) {
    if (thread.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

// Wine's GetProcessHandleCount always gives 0. Handles are small multiples of 4, so they can be tried.
size_t DescriptorCount() {
  constexpr uintptr_t kStep = 4;
  constexpr uintptr_t kLongestGap = 256 * kStep;
  size_t count = 0;
  for (uintptr_t handle = kStep, last = 0; handle - last <= kLongestGap; handle += kStep) {
    DWORD flags = 0;
    if (!GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags)) continue;
    ++count;
    last = handle;
  }
  return count;
}

RaisedDescriptorLimit::RaisedDescriptorLimit() = default;
RaisedDescriptorLimit::~RaisedDescriptorLimit() = default;

}  // namespace sim

#else

#include <sys/resource.h>

#include <filesystem>

namespace sim {
namespace {

size_t EntryCount(const char* folder) {
  return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

}  // namespace

size_t ThreadCount() { return EntryCount("/proc/self/task"); }

size_t DescriptorCount() { return EntryCount("/proc/self/fd"); }

RaisedDescriptorLimit::RaisedDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  before_ = limit.rlim_cur;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

RaisedDescriptorLimit::~RaisedDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = before_;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace sim

#endif
