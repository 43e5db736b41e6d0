#include "runtime/calendar.h"

#include <gtest/gtest.h>

#include <limits>

#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

std::string Show(const SystemTime& time) {
  return FormatText("%d-%02d-%02d %02d:%02d:%02d w%d", time.year, time.month, time.day, time.hour,
                    time.minute, time.second, time.weekday);
}

TEST(Calendar, CountsSecondsAndCarriesFieldsOver) {
  const struct {
    SystemTime time;
    int64_t seconds;
    const char* carried;
  } cases[] = {
      {{1970, 1, 1, 0, 0, 0, -1}, -1, "1969-12-31 23:59:59 w3"},
      {{2000, 1, 32}, 949363200, "2000-02-01 00:00:00 w2"},
      {{2024, 2, 28, 0, 24, 61, 1}, 1709168461, "2024-02-29 01:01:01 w4"},
      {{2099, 14, 29}, 4107542400, "2100-03-01 00:00:00 w1"},
      {{2001, 0, 0}, 975542400, "2000-11-30 00:00:00 w4"},
  };
  for (const auto& [time, seconds, carried] : cases) {
    EXPECT_EQ(ToSeconds(time), seconds) << carried;
    EXPECT_EQ(Show(FromSeconds(seconds)), carried);
  }
}

TEST(Calendar, NonsenseFromADeviceDoesNotOverflow) {
  for (const int32_t v : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    EXPECT_EQ(FromSeconds(ToSeconds({v, v, v, v, v, v, v})).year, v < 0 ? -32767 : 32767);
  }
}

TEST(Calendar, TheBaseDateIsTheFirstAccepted) {
  EXPECT_TRUE(IsTimeAfterBaseDate({1899, 1, 1}));
  EXPECT_FALSE(IsTimeAfterBaseDate({1900, 1, 1}));
  EXPECT_FALSE(IsTimeAfterBaseDate({2011, 8, 3, 0, 23, 59, 59}));
  EXPECT_TRUE(IsTimeAfterBaseDate({2011, 8, 4}));
}

TEST(Calendar, LocalTimeComesBackCarriedOver) {
  // Noon stays on its day whether or not this machine's zone has daylight saving then.
  const SystemTime time = DateTimeFromTime(DateTimeToTime({2000, 1, 32, 0, 12}));
  EXPECT_TRUE(Show(time).starts_with("2000-02-01")) << Show(time);
  EXPECT_EQ(time.weekday, 2);
  EXPECT_EQ(DateTimeFromTime(std::numeric_limits<int64_t>::max()).year, 0);
}

}  // namespace
}  // namespace TQ_QUARVEL
