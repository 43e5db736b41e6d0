// What this process holds, for tests that look for leaks.
#pragma once

#include <cstddef>

namespace sim {

// A joined thread can stay listed for a moment, so compare with Eventually. Sanitizers start a thread of
// their own along with the first one: take the baseline after a first round of the work.
size_t ThreadCount();

// Open descriptors; on Windows, handles.
size_t DescriptorCount();

// Lets the process open as many descriptors as the system allows it.
void RaiseDescriptorLimit();

}  // namespace sim
