#include "runtime/trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <exception>

#include "platform/system.h"

namespace TQ_QUARVEL {
namespace {

constexpr size_t kTraceBufferSize = 2048;

std::atomic<TraceSink> traceSink = nullptr;

}  // namespace

void TracePrint(const char* format, ...) noexcept {
  char text[kTraceBufferSize] = "";
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (const TraceSink sink = traceSink.load()) sink(text);
  try {
    WriteDebuggerOutput(text);
  } catch (const std::exception&) {
    // Out of memory, and no one left to tell.
  }
}

void SetTraceSink(TraceSink sink) noexcept { traceSink = sink; }

}  // namespace TQ_QUARVEL
