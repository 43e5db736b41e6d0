// Dates and times. Any thread may call.
#pragma once

#include <cstdint>

#include "quarvel/base.h"

namespace TQ_QUARVEL {

using SystemTime = VELTRA_SystemTime;

// A device's times are readings of its own wall clock, so these two know no time zone and no daylight saving.
// They count seconds from 1970-01-01 00:00:00. Fields out of range carry over (January 32 is February 1); any
// values are safe. FromSeconds fills the weekday, 0 for Sunday, and stops at the years -32767 and 32767.
int64_t ToSeconds(const SystemTime& time);
SystemTime FromSeconds(int64_t seconds);

// Devices refuse configuration dates before 2011-08-04. A year below 1900 means "no date" and passes.
bool IsTimeAfterBaseDate(const SystemTime& time);

// These follow this machine's time zone, and count seconds as time_t does. DateTimeToTime takes the fields as
// standard time and gives -1, and DateTimeFromTime all zeros, for a moment that the system cannot express.
int64_t DateTimeToTime(const SystemTime& time);
SystemTime DateTimeFromTime(int64_t moment);

}  // namespace TQ_QUARVEL
