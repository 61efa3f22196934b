#pragma once
// The exchange calendar: New York time, the exchange's opening and closing clocks, a fixed table of
// New York Stock Exchange holidays, the search for the next opening and closing instant, the count
// of market seconds between two instants, and day and hour stepping.
//
//   namespace D = tickmark::util::Date;
//   auto monday = D::Date(2016, 7, 18, D::Eastern());          // 2016-07-18 12:00 New York
//   auto open = D::On(tickmark::util::NYSEOpen(), monday);      // 2016-07-18 09:30 New York
//   D::NextMarketOpen(D::NextDay(open).Add(absl::Hours(8)),     // Tuesday 17:30 ...
//                     tickmark::util::NYSEOpen(), D::IsNYSEHoliday);  // ... Wednesday 09:30
//   D::CalculateMarketSecondsBetween(open, D::On(tickmark::util::NYSEClose(), monday),
//                                    tickmark::util::NYSEOpen(), tickmark::util::NYSEClose(),
//                                    D::IsNYSEHoliday);        // 23400
//
// Zones: every operation reads calendar fields in a zone it names below. New York time is used by
// the New York clocks, IsNYSEHoliday, and CalculateMarketSecondsBetween to compare calendar days
// (its walk stops on the end's New York day); each day's opening and closing are always read in the
// clocks' own zones (On). Everything else reads the zone of one of its arguments. Nothing reads the
// process's local zone except Epoch().
//
// A clock is a time value whose time of day, read in its own zone, is all that matters (Time(),
// NYSEOpen()). A day is a trading day when it is not a Saturday or Sunday and the holiday provider
// returns false for it. An absent (empty) HolidayProvider means "no holidays" everywhere.
//
// Infinite instants (absl::InfiniteFuture/InfinitePast) stay infinite under the day and hour
// stepping operations instead of overflowing the calendar arithmetic.

#include <cstdint>
#include <functional>
#include <optional>

#include "absl/time/civil_time.h"
#include "absl/time/time.h"
#include "tickmark/time.hpp"

namespace tickmark::util {

// True when the day of the given time value is an exchange holiday. Must answer the same for the
// same instant (MarketSecondsIndex relies on it). An exception it throws passes out of the
// operation (and out of a chart's Render) unchanged.
using HolidayProvider = std::function<bool(const tickmark::Time&)>;

// The closing clock of the given time value's trading day when the exchange closes early that day
// (NYSECalendar::EarlyClose), else nullopt. Must answer the same for the same instant. An absent
// (empty) provider means "no early closes".
using EarlyCloseProvider = std::function<std::optional<tickmark::Time>(const tickmark::Time&)>;

// The Unix epoch (1970-01-01 00:00:00 UTC) in the process's local zone, as it is at the call.
[[nodiscard]] tickmark::Time Epoch();

// 09:30 New York time, as a clock. Throws Error when the tz database lacks "America/New_York".
[[nodiscard]] tickmark::Time NYSEOpen();
// 16:00 New York time, as a clock. Throws like NYSEOpen.
[[nodiscard]] tickmark::Time NYSEClose();

// The stateless calendar group. Every operation is pure and may run on any thread.
namespace Date {

using util::NYSEClose;
using util::NYSEOpen;

// The "America/New_York" zone, loaded once (thread-safe) and shared read-only afterwards. Throws
// Error naming the zone when the tz database lacks it; the next call tries again.
[[nodiscard]] absl::TimeZone Eastern();

// A clock: the instant in loc whose wall clock shows hour:min:sec.nsec on the placeholder date that
// year 0, month 0, day 0 normalises to (30 November of year -1). Out-of-range fields normalise
// (hour 25 is 01:00 of the next day), which changes nothing that the other operations read except
// the time of day.
[[nodiscard]] tickmark::Time Time(int hour, int min, int sec, int nsec, absl::TimeZone loc);

// That calendar day at 12:00:00 in loc; out-of-range months and days normalise (month 13 is January
// of the next year, day 0 the last day of the previous month). Years beyond +-10^12 are clamped
// (they lie outside what absl::Time holds anyway, and give an infinite instant).
[[nodiscard]] tickmark::Time Date(std::int64_t year, int month, int day, absl::TimeZone loc);

// cd's calendar day, read in clock's zone, at clock's hour, minute, second and nanosecond (read in
// clock's zone), in clock's zone. A wall clock that a daylight-saving change skips or repeats
// resolves with the earlier offset. An infinite cd gives the same infinite instant.
[[nodiscard]] tickmark::Time On(const tickmark::Time& clock, const tickmark::Time& cd);

// cd's calendar day, in its own zone, at 12:00:00, in cd's zone.
[[nodiscard]] tickmark::Time NoonOn(const tickmark::Time& cd);

// True for Saturday and Sunday.
[[nodiscard]] bool IsWeekendDay(absl::Weekday day) noexcept;

// True when t's calendar day in New York is in the built-in holiday table (2013 to 2018; other
// years have none). The table is literal: no observed-day rules and no early closes. Usable as a
// HolidayProvider. Throws like Eastern(). Kept for charts that rely on its exact answers;
// NYSECalendar::IsHoliday (nyse_calendar.hpp) knows every year from 1990 to 2100.
[[nodiscard]] bool IsNYSEHoliday(const tickmark::Time& t);

// True when before's calendar day, read in reference's zone, is earlier than reference's.
[[nodiscard]] bool Before(const tickmark::Time& before, const tickmark::Time& reference);

// How many days on the searches for the next open and close look: a year, so that any closure a
// provider may report is crossed (NYSE's longest since 1990 kept it shut from 2001-09-11 to
// 2001-09-14, seven days from one session to the next with the weekend); only a provider that
// closes a whole year exhausts it.
inline constexpr int kMarketSearchDays = 366;

// The first opening instant at or after `after` (in openTime's zone): today's opening when `after`
// is at or before it and today is a trading day, else the opening of the first trading day among
// the next kMarketSearchDays. Throws Error "Have exhausted day window looking for next market
// open." when none of them is one (only a caller's holiday provider can cause that). An infinite
// `after` gives itself.
[[nodiscard]] tickmark::Time NextMarketOpen(const tickmark::Time& after,
                                            const tickmark::Time& openTime,
                                            const HolidayProvider& isHoliday = {});

// The next closing instant after `after` (in closeTime's zone): today's close when `after` is
// before it and today is a trading day; exactly today's close when `after` equals it, whatever the
// day; else the close of the first trading day among the next kMarketSearchDays. Throws Error
// "Have exhausted day window looking for next market close." when none of them is one. An
// infinite `after` gives itself.
[[nodiscard]] tickmark::Time NextMarketClose(const tickmark::Time& after,
                                             const tickmark::Time& closeTime,
                                             const HolidayProvider& isHoliday = {});

// Whole seconds of trading hours (marketOpen to marketClose on each trading day) between start and
// end, walking day by day in New York time (market_seconds.cpp explains the walk). Each session's
// part is truncated to whole seconds separately.
// - A start before its day's opening counts that day's session from the opening.
// - end before start gives the negative of the count from end to start.
// - Instants outside the years that float times carry (1677-09-21 to 2262-04-11) are clamped to
//   those bounds, which bounds the walk to about 213,000 days.
// - With earlyCloses, a trading day for which it names a clock that lies after the day's opening
//   and before its regular close ends its session at that clock instead (On(clock, day)); the
//   rest of that session counts nothing, like the night.
// Throws the exhausted-window Errors of NextMarketOpen/NextMarketClose, and like Eastern(). For
// many queries against one start, MarketSecondsIndex (market_seconds.hpp) gives the same results
// fast.
[[nodiscard]] std::int64_t CalculateMarketSecondsBetween(
    const tickmark::Time& start, const tickmark::Time& end, const tickmark::Time& marketOpen,
    const tickmark::Time& marketClose, const HolidayProvider& isHoliday,
    const EarlyCloseProvider& earlyCloses = {});

// ts plus one calendar day in ts's zone, keeping the wall clock (09:30 stays 09:30 across a
// daylight-saving change).
[[nodiscard]] tickmark::Time NextDay(const tickmark::Time& ts);

// The start of the hour after ts's hour, in ts's zone: 10:25:30 gives 11:00:00, 10:00:00 gives
// 11:00:00. Always later than ts: where a repeated hour would rebuild to an earlier instant (01:30
// EDT on the night clocks fall back), the result is the start of the following hour by the clock
// then in force (01:00 EST).
[[nodiscard]] tickmark::Time NextHour(const tickmark::Time& ts);

// The next day strictly after after's day (in its zone) that falls on dayOfWeek, at after's wall
// clock: 7 days later when after already falls on it.
[[nodiscard]] tickmark::Time NextDayOfWeek(const tickmark::Time& after, absl::Weekday dayOfWeek);

}  // namespace Date
}  // namespace tickmark::util
