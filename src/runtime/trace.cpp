#include "runtime/trace.h"

#include <cstdarg>
#include <cstdio>
#include <exception>

#include "platform/system.h"

namespace TQ_QUARVEL {
namespace {

constexpr size_t kTraceBufferSize = 2048;

}  // namespace

void TracePrint(const char* format, ...) noexcept {
  char text[kTraceBufferSize] = "";
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  try {
    WriteDebuggerOutput(text);
  } catch (const std::exception&) {
    // Out of memory, and no one left to tell.
  }
}

}  // namespace TQ_QUARVEL
