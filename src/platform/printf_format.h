// Lets the compiler check the arguments of a printf-like function. Positions count from 1.
#pragma once

#if defined(__MINGW32__) && !defined(__clang__)
// Plain "printf" would mean the old Windows dialect, while the C++ runtime brings the standard one.
#define QUARVEL_PRINTF_FORMAT(formatAt, argumentsAt) [[gnu::format(gnu_printf, formatAt, argumentsAt)]]
#elif defined(__GNUC__)
#define QUARVEL_PRINTF_FORMAT(formatAt, argumentsAt) [[gnu::format(printf, formatAt, argumentsAt)]]
#else
#define QUARVEL_PRINTF_FORMAT(formatAt, argumentsAt)
#endif
