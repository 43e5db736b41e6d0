#include "nat/kp_print.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/system.h"

namespace TQ_QUARVEL {
namespace {

struct Level {
  int colour;
  const char* name;
};
constexpr Level kInfo{32, "info  "};
constexpr Level kError{31, "error "};
constexpr size_t kMessageCapacity = 4096;

enum class Stamp { kNone, kTime };

std::mutex printMutex;
bool lineStart = true;

QUARVEL_PRINTF_FORMAT(4, 0)
int32_t Print(Level level, Stamp stamp, const char* tag, const char* format, va_list arguments) {
  std::array<char, kMessageCapacity> message{};
  const int length = std::clamp<int>(std::vsnprintf(message.data(), message.size(), format, arguments), 0,
                                     message.size() - 1);

  const std::lock_guard lock(printMutex);
  if (lineStart) {
    std::printf("\033[%d;40m", level.colour);
    if (stamp == Stamp::kTime) {
      const std::tm now = ToLocalTime(std::time(nullptr)).value_or(std::tm{});
      std::printf("%02d:%02d:%02d|", now.tm_hour, now.tm_min, now.tm_sec);
    }
    std::printf("%s%s:", level.name, tag);
  }
  lineStart = length > 0 && message[length - 1] == '\n';
  std::printf("%s%s", message.data(), lineStart ? "\033[0m" : "");
  return length;
}

}  // namespace

// A list of variable arguments can only be opened in the function that takes it.
#define DEFINE_PRINT(name, level, stamp)                                \
  int32_t name(const char* tag, const char* format, ...) {              \
    va_list arguments;                                                  \
    va_start(arguments, format);                                        \
    const int32_t length = Print(level, stamp, tag, format, arguments); \
    va_end(arguments);                                                  \
    return length;                                                      \
  }

DEFINE_PRINT(kp_print_info, kInfo, Stamp::kTime)
DEFINE_PRINT(kp_print_error, kError, Stamp::kTime)
DEFINE_PRINT(kp_print_info_plain, kInfo, Stamp::kNone)
DEFINE_PRINT(kp_print_error_plain, kError, Stamp::kNone)

}  // namespace TQ_QUARVEL
