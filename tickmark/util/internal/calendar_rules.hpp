#pragma once
// The date rules exchange calendars are built from: Easter, the n-th or last weekday of a month,
// weekend holidays moved to a weekday. Internal to the library.

#include <cstdint>

#include "absl/time/civil_time.h"

namespace tickmark::util::internal {

// Easter Sunday of the Gregorian calendar (the anonymous algorithm of Meeus, Jones and Butcher).
[[nodiscard]] absl::CivilDay EasterSunday(std::int64_t year);

// The n-th (from 1) given weekday of a month.
[[nodiscard]] absl::CivilDay NthWeekday(std::int64_t year, int month, absl::Weekday weekday, int n);

// The last given weekday of a month.
[[nodiscard]] absl::CivilDay LastWeekday(std::int64_t year, int month, absl::Weekday weekday);

// A fixed-date holiday moved off the weekend: Saturday to Friday, Sunday to Monday.
[[nodiscard]] absl::CivilDay Observed(absl::CivilDay d);

// A fixed-date holiday on a weekend moved to the Monday after it (Saturday and Sunday alike).
[[nodiscard]] absl::CivilDay NextMondayIfWeekend(absl::CivilDay d);

// Whether d is a Saturday or a Sunday.
[[nodiscard]] bool IsWeekend(absl::CivilDay d);

}  // namespace tickmark::util::internal
