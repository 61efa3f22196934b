#pragma once
// Calendar ticks for a market-hours axis: only on trading days and within sessions, from every 5
// minutes of a session to one tick a year, the finest whose labels fit.
//
//   auto ticks = tickmark::GenerateMarketCalendarTicks(*r, marketRange, style, {},
//                                                      marketRange.GetTimezone());
//   // a week on 1000 pixels: "09:30" under "Jul 18", "12:00", "14:00", "09:30" under "Jul 19" ...

#include <vector>

#include "absl/time/time.h"
#include "tickmark/axis/market_hours_range.hpp"
#include "tickmark/axis/tick.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/value_formatter.hpp"

namespace tickmark {

// Ticks of the finest unit whose labels fit the range, using the range's own calendar
// (GetMarketOpen, GetMarketClose, GetHolidayProvider, EarlyCloseProvider,
// util::Date::NextMarketOpen):
// - within sessions, every 5, 10, 15 or 30 minutes or 1, 2 or 3 hours: each session's open, then
//   the clock times divisible by the unit (in the opening clock's zone) at least half a unit after
//   the open and before the close (which shares its place on the axis with the next open); the
//   close is the early one where the range's EarlyCloseProvider names a clock inside the session,
//   as Translate counts it;
// - the open of every trading day; of the first trading day of each week; of each 1, 2, 3 or 6
//   months; of each year divisible by 1, 2, 5, 10, 20, 50 or 100.
// Ticks lie in [Min, GetEffectiveMax()], so never on a weekend or holiday. Fitting, labels and
// sublabels are those of GenerateCalendarTicks, computed in labelZone. When no unit fits, the
// range's own GetTicks with vf.
[[nodiscard]] std::vector<Tick> GenerateMarketCalendarTicks(Renderer& r, const MarketHoursRange& ra,
                                                            const Style& style,
                                                            const ValueFormatter& vf,
                                                            absl::TimeZone labelZone);

}  // namespace tickmark
