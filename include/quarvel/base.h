/* What every family of the interface shares: linkage, truth values, user words and date-times. */
#ifndef QUARVEL_BASE_H
#define QUARVEL_BASE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define VELTRA_EXTERN extern "C"
#else
#define VELTRA_EXTERN extern
#endif

#if !defined(_WIN32)
#define VELTRA_API VELTRA_EXTERN __attribute__((visibility("default")))
#elif defined(VELTRA_BUILDING_LIBRARY)
#define VELTRA_API VELTRA_EXTERN __declspec(dllexport)
#else
#define VELTRA_API VELTRA_EXTERN __declspec(dllimport)
#endif

/* Records are the binary interface: a compiler that lays one out differently must refuse the header. */
#ifdef __cplusplus
#define VELTRA_ASSERT_SIZE(type, size) static_assert(sizeof(type) == (size), "size of " #type)
#else
#define VELTRA_ASSERT_SIZE(type, size) typedef char type##_size_check[sizeof(type) == (size) ? 1 : -1]
#endif

/** A truth value: 0 is false, anything else is true. */
typedef int32_t VELTRA_BOOL;
#define VELTRA_FALSE 0
#define VELTRA_TRUE 1

/** A word of the application's own, large enough for a pointer; callbacks get it back unchanged. */
typedef uintptr_t VELTRA_USER;

/** A date and time as the device's clock shows it. */
typedef struct VELTRA_SystemTime {
  int32_t year;
  int32_t month;   /**< 1 to 12 */
  int32_t day;     /**< 1 to 31 */
  int32_t weekday; /**< never exchanged with the device */
  int32_t hour;
  int32_t minute;
  int32_t second;
  int32_t reserved;
} VELTRA_SystemTime;
VELTRA_ASSERT_SIZE(VELTRA_SystemTime, 32);

/** A span of one day in a schedule. */
typedef struct VELTRA_TimeSection {
  int32_t enable;
  int32_t startHour;
  int32_t startMinute;
  int32_t startSecond;
  int32_t endHour; /**< 24 for the end of the day */
  int32_t endMinute;
  int32_t endSecond;
} VELTRA_TimeSection;
VELTRA_ASSERT_SIZE(VELTRA_TimeSection, 28);

#endif
