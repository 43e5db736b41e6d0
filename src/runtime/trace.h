// Lines for whoever debugs the host process. Any thread may call. Never pass a password or a request's text.
#pragma once

#include "platform/printf_format.h"

namespace TQ_QUARVEL {

// Formats like printf and writes the first 2047 bytes to the debugger output.
QUARVEL_PRINTF_FORMAT(1, 2) void TracePrint(const char* format, ...) noexcept;

// While one is set, it is also given every line, on the thread that traces; null ends that. For tests.
using TraceSink = void (*)(const char* line);
void SetTraceSink(TraceSink sink) noexcept;

}  // namespace TQ_QUARVEL
