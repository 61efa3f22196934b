#pragma once
// Calendar ticks for a time axis whose values are float nanoseconds since the Unix epoch (the x
// values of a TimeSeries): ticks on boundaries of the finest unit whose labels fit, from seconds
// through minutes, hours, days, Mondays, months, quarters and years.
//
//   auto ticks = tickmark::GenerateCalendarTicks(*r, xrange, style, {}, absl::UTCTimeZone());
//   // a 14-month span on 1000 pixels: "Jan" under "2024", "Mar", "May", ...

#include <vector>

#include "absl/time/time.h"
#include "tickmark/axis/tick.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"

namespace tickmark {

// Ticks at the calendar boundaries, read in zone, of the finest unit whose labels fit within
// [GetMin(), GetMax()] of ra: every 1, 2, 5, 10, 15 or 30 seconds or minutes; 1, 2, 3, 6 or 12
// hours; 1 or 2 days (from the 1st of each month); Mondays, every week or every second; the 1st of
// every 1, 2, 3 or 6 months; years divisible by 1, 2, 5, 10, 20, 50, 100, 200 or 500. A unit fits
// when it gives at least two ticks and every two neighbours lie at least half their label widths
// plus 20 pixels apart (measured by r after style's text options are written to it).
//
// Labels follow the unit: "09:30:15" (seconds), "09:30" (minutes, hours), "Mar 14" (days, weeks),
// "Mar" (months), "2024" (years). The first tick and each tick where the next larger unit changes
// carry it as Sublabel: the date under a clock, the year under a day or month. vf, when set,
// formats every label instead (handed the tick's Time in zone) and no sublabels are made. When no
// unit fits, GenerateContinuousTicks with vf handed the values as Times in zone (TimeValueFormatter
// when empty). Work is bounded: a unit is built only when its estimated count fits the domain
// and at most MaxIntermediateTicks + 1 ticks.
[[nodiscard]] std::vector<Tick> GenerateCalendarTicks(Renderer& r, const Range& ra,
                                                      const Style& style, const ValueFormatter& vf,
                                                      absl::TimeZone zone);

namespace internal {

// vf (TimeValueFormatter when empty) handed float-nanosecond values as Times in zone and Times
// moved into zone; other values pass unchanged.
[[nodiscard]] ValueFormatter TimesInZone(const ValueFormatter& vf, absl::TimeZone zone);

}  // namespace internal

}  // namespace tickmark
