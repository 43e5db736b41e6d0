// What this process holds, for tests that look for leaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace sim {

// A joined thread can stay listed for a moment, so compare with Eventually. Sanitizers start a thread of
// their own along with the first one: take the baseline after a first round of the work.
size_t ThreadCount();

// Open descriptors; on Windows, handles.
size_t DescriptorCount();

// The memory that the process has reserved, touched or not: its virtual size; on Windows, its commit charge,
// or under Wine, which does not count that, its address space that is not free. None where nothing tells.
std::optional<size_t> ReservedBytes();

// While one lives, the C library makes no further malloc arenas, whose reservations of 64 MiB each would hide
// what ReservedBytes is meant to show. Elsewhere it does nothing.
class NoNewMallocArenas {
 public:
  NoNewMallocArenas();
  ~NoNewMallocArenas();
  NoNewMallocArenas(const NoNewMallocArenas&) = delete;
  NoNewMallocArenas& operator=(const NoNewMallocArenas&) = delete;
};

// While one lives, the process may open as many descriptors as the system allows it.
class RaisedDescriptorLimit {
 public:
  RaisedDescriptorLimit();
  ~RaisedDescriptorLimit();
  RaisedDescriptorLimit(const RaisedDescriptorLimit&) = delete;
  RaisedDescriptorLimit& operator=(const RaisedDescriptorLimit&) = delete;

 private:
  uint64_t before_ = 0;
};

}  // namespace sim
