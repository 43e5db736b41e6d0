/*
 * Counts the threads, descriptors and reserved bytes of the running process, and changes
 * process-wide limits for the lifetime of an object. The Windows half uses a thread snapshot,
 * tries handle values and walks the address space; the other half reads /proc/self. There
 * RaisedDescriptorLimit, and with glibc NoNewMallocArenas, change a setting in the constructor and
 * set it again in the destructor; on Windows both do nothing.
 */
#include "support/process_counts.h"

#ifdef _WIN32

#include <windows.h>
// Need the types of the header above.
#include <psapi.h>
#include <tlhelp32.h>

namespace sim {

size_t ThreadCount() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 thread{.dwSize = sizeof thread};
  size_t count = 0;
  for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread)) {
    // The snapshot lists the threads of the whole system, so those of other processes are sorted
    // out here.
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
  // The search gives up after 256 unused values in a row: with the last hit at 40, it tries up to
  // 1064. Each hit moves that end further on.
  for (uintptr_t handle = kStep, last = 0; handle - last <= kLongestGap; handle += kStep) {
    DWORD flags = 0;
    if (!GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags)) continue;
    ++count;
    last = handle;
  }
  return count;
}

// Wine gives no commit charge, but its map of the address space shows what is reserved or committed.
std::optional<size_t> ReservedBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{.cb = sizeof counters};
  if (K32GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters) &&
      counters.PrivateUsage != 0) {
    return counters.PrivateUsage;
  }
  size_t taken = 0;
  MEMORY_BASIC_INFORMATION region{};
  // Each step starts where the last region ended, until VirtualQuery fails beyond the highest
  // address it can describe.
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State != MEM_FREE) taken += region.RegionSize;
  }
  return taken == 0 ? std::nullopt : std::optional<size_t>(taken);
}

RaisedDescriptorLimit::RaisedDescriptorLimit() = default;
RaisedDescriptorLimit::~RaisedDescriptorLimit() = default;

NoNewMallocArenas::NoNewMallocArenas() = default;
NoNewMallocArenas::~NoNewMallocArenas() = default;

}  // namespace sim

#else

#include <sys/resource.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace sim {
namespace {

size_t EntryCount(const char* folder) {
  return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

}  // namespace

size_t ThreadCount() { return EntryCount("/proc/self/task"); }

// The count includes the descriptor with which the iterator reads the folder. It is one extra in
// each call, so the difference between two counts is still right.
size_t DescriptorCount() { return EntryCount("/proc/self/fd"); }

#ifdef __GLIBC__
// One is the least; the arenas that exist stay in use.
NoNewMallocArenas::NoNewMallocArenas() { mallopt(M_ARENA_MAX, 1); }
// The C library's own default: eight for each processor.
NoNewMallocArenas::~NoNewMallocArenas() {
  mallopt(M_ARENA_MAX, 8 * static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
}
#else
NoNewMallocArenas::NoNewMallocArenas() = default;
NoNewMallocArenas::~NoNewMallocArenas() = default;
#endif

std::optional<size_t> ReservedBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    size_t kib = 0;
    // Just the VmSize line gives 1; the space in the format matches padding of any length. The
    // value is in KiB, so 2048 becomes 2097152 bytes.
    if (std::sscanf(line.c_str(), "VmSize: %zu kB", &kib) == 1) return kib * 1024;
  }
  return std::nullopt;
}

RaisedDescriptorLimit::RaisedDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  before_ = limit.rlim_cur;
  // A process may raise its soft limit up to the hard one without special rights.
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

RaisedDescriptorLimit::~RaisedDescriptorLimit() {
  rlimit limit{};
  // The limit is read afresh so that only the soft value is put back and the hard one stays as it
  // is now.
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = before_;
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace sim

#endif
