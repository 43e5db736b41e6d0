// The P2P library's log on standard output: coloured lines with a level and a tag. Any thread.
#pragma once

#include <cstdint>

#include "platform/printf_format.h"

namespace TQ_QUARVEL {

inline constexpr const char* kNatTag = "kpnat";
inline constexpr const char* kSocketTag = "kpsocket";

// Each returns the length of the message, which is cut at 4095 characters. A message that does not end
// its line is continued by the next one. The plain forms carry no time stamp.
QUARVEL_PRINTF_FORMAT(2, 3) int32_t kp_print_info(const char* tag, const char* format, ...);
QUARVEL_PRINTF_FORMAT(2, 3) int32_t kp_print_error(const char* tag, const char* format, ...);
QUARVEL_PRINTF_FORMAT(2, 3) int32_t kp_print_info_plain(const char* tag, const char* format, ...);
QUARVEL_PRINTF_FORMAT(2, 3) int32_t kp_print_error_plain(const char* tag, const char* format, ...);

}  // namespace TQ_QUARVEL
