#pragma once
// Steps shared by the calendar, the market-seconds walk and the market time sequences. Internal:
// not part of the public interface.

#include <cstdint>
#include <limits>

#include "absl/time/time.h"
#include "tickmark/time.hpp"
#include "tickmark/util/date.hpp"

namespace tickmark::util::internal {

[[nodiscard]] inline bool isInfinite(absl::Time t) noexcept {
  return t == absl::InfiniteFuture() || t == absl::InfinitePast();
}

// The provider's answer; an absent provider knows no holidays.
[[nodiscard]] inline bool isHoliday(const HolidayProvider& provider, const Time& day) {
  return provider ? provider(day) : false;
}

// Not a weekend day (in the value's zone) and, only then, not a holiday.
[[nodiscard]] inline bool isTradingDay(const Time& day, const HolidayProvider& provider) {
  return !Date::IsWeekendDay(day.Weekday()) && !isHoliday(provider, day);
}

// t plus n calendar days (n >= 1) in t's zone at the same wall clock. Infinite instants stay put;
// the result is always later than t, so loops stepping with it make progress in any zone.
[[nodiscard]] Time addDays(const Time& t, int n) noexcept;

// The instant clamped to the span that 64-bit nanosecond counts cover (1677-09-21 to 2262-04-11):
// the span of every float time in the library. Bounds the day walks.
[[nodiscard]] inline absl::Time clampToFloatTimes(absl::Time t) noexcept {
  const absl::Time lo = absl::FromUnixNanos(std::numeric_limits<std::int64_t>::min());
  const absl::Time hi = absl::FromUnixNanos(std::numeric_limits<std::int64_t>::max());
  return t < lo ? lo : (t > hi ? hi : t);
}

// A difference in whole seconds, truncated toward zero.
[[nodiscard]] inline std::int64_t wholeSeconds(absl::Duration d) noexcept {
  return absl::ToInt64Seconds(d);
}

}  // namespace tickmark::util::internal
