// Work in a process of its own. Start one only while this process has a single thread.
#pragma once

#include <sys/types.h>

#include <functional>

namespace bench {

// The child ends with `work`, or with its parent.
pid_t StartChild(const std::function<void()>& work);

// Waits for the child. False when its work threw or it was killed.
bool JoinChild(pid_t child);

}  // namespace bench
