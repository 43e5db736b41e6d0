#include "runtime/calendar.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/system.h"

namespace TQ_QUARVEL {
namespace {

namespace chrono = std::chrono;

constexpr int kTmBaseYear = 1900;
constexpr int64_t kMonthsPerYear = 12;
constexpr chrono::sys_seconds kEarliest = chrono::sys_days(chrono::year::min() / chrono::January / 1);
constexpr chrono::sys_seconds kLatest = chrono::sys_days(chrono::year::max() / chrono::December / 31);
constexpr SystemTime kBaseDate = {.year = 2011, .month = 8, .day = 4};

// <chrono> keeps years and months in narrow integers, so the carry is done before it sees them.
chrono::sys_days FirstOfMonth(int64_t year, int64_t month) {
  const int64_t monthIndex = ((month - 1) % kMonthsPerYear + kMonthsPerYear) % kMonthsPerYear;
  const int64_t carriedYear = std::clamp<int64_t>(year + (month - 1 - monthIndex) / kMonthsPerYear,
                                                  int{chrono::year::min()}, int{chrono::year::max()});
  return chrono::year(static_cast<int>(carriedYear)) / static_cast<int>(monthIndex + 1) / 1;
}

}  // namespace

int64_t ToSeconds(const SystemTime& time) {
  const chrono::sys_seconds moment = chrono::sys_seconds(FirstOfMonth(time.year, time.month)) +
                                     chrono::days(time.day) - chrono::days(1) + chrono::hours(time.hour) +
                                     chrono::minutes(time.minute) + chrono::seconds(time.second);
  return moment.time_since_epoch().count();
}

SystemTime FromSeconds(int64_t seconds) {
  const auto moment = std::clamp(chrono::sys_seconds(chrono::seconds(seconds)), kEarliest, kLatest);
  const auto midnight = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss clock(moment - midnight);
  return {.year = int{date.year()},
          .month = static_cast<int32_t>(unsigned{date.month()}),
          .day = static_cast<int32_t>(unsigned{date.day()}),
          .weekday = static_cast<int32_t>(chrono::weekday(midnight).c_encoding()),
          .hour = static_cast<int32_t>(clock.hours().count()),
          .minute = static_cast<int32_t>(clock.minutes().count()),
          .second = static_cast<int32_t>(clock.seconds().count())};
}

bool IsTimeAfterBaseDate(const SystemTime& time) {
  return time.year < kTmBaseYear || ToSeconds(time) >= ToSeconds(kBaseDate);
}

int64_t DateTimeToTime(const SystemTime& time) {
  const SystemTime carried = FromSeconds(ToSeconds(time));
  std::tm fields{};
  fields.tm_year = carried.year - kTmBaseYear;
  fields.tm_mon = carried.month - 1;
  fields.tm_mday = carried.day;
  fields.tm_hour = carried.hour;
  fields.tm_min = carried.minute;
  fields.tm_sec = carried.second;
  return std::mktime(&fields);
}

SystemTime DateTimeFromTime(int64_t moment) {
  const auto fields = ToLocalTime(moment);
  if (!fields) return {};
  return {.year = fields->tm_year + kTmBaseYear,
          .month = fields->tm_mon + 1,
          .day = fields->tm_mday,
          .weekday = fields->tm_wday,
          .hour = fields->tm_hour,
          .minute = fields->tm_min,
          .second = fields->tm_sec};
}

}  // namespace TQ_QUARVEL
