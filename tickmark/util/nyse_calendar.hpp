#pragma once
// The New York Stock Exchange calendar computed by rule for every year from 1990 through 2100: the
// weekdays on which the exchange stays closed (its holidays, by the rules in force each year, and
// the unscheduled closures since 1990) and the days on which it closes early.
//
//   namespace C = tickmark::util::NYSECalendar;
//   namespace D = tickmark::util::Date;
//   C::IsHoliday(D::Date(2008, 11, 27, D::Eastern()));   // true: Thanksgiving
//   C::EarlyClose(D::Date(2008, 11, 28, D::Eastern()));  // 13:00 New York time, as a clock
//   C::Closures(2012);  // ..., {2012-10-29, "Hurricane Sandy"}, {2012-10-30, ...}, ...
//   auto range = tickmark::Make<tickmark::MarketHoursRange>(
//       {.Min = min, .Max = max, .HolidayProvider = C::IsHoliday,
//        .EarlyCloseProvider = C::EarlyClose});  // early closes shorten their sessions
//
// Holidays: New Year's Day, Martin Luther King Jr. Day (third Monday of January, from 1998),
// Washington's Birthday (third Monday of February), Good Friday, Memorial Day (last Monday of May),
// Juneteenth (from 2022), Independence Day, Labor Day (first Monday of September), Thanksgiving
// (fourth Thursday of November) and Christmas. A holiday on a Sunday is observed on the Monday
// after it, one on a Saturday on the Friday before it, except New Year's Day, which is then not
// observed (the exchange stays open on 31 December).
//
// Early closes, at 13:00 New York time unless noted:
// - Independence Day, from 1995: 3 July when it falls on a Monday, Tuesday or Thursday; through
//   2012, 5 July when it falls on a Friday (4 July on a Thursday); from 2013, 3 July on a Wednesday
//   instead. No early close when 4 July falls on a weekend or a Monday.
// - The day after Thanksgiving, from 1992 (at 14:00 in 1992).
// - Christmas Eve when it falls on a Monday to Thursday (at 14:00 through 1992).
//
// Years outside [FirstYear, LastYear] have neither holidays nor early closes: the calendar does not
// guess at rules it does not hold, so such days count as ordinary trading days, as they do for the
// fixed table of Date::IsNYSEHoliday outside 2013 to 2018. Every function is pure, keeps no state
// and may run on any thread.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "absl/time/civil_time.h"
#include "tickmark/time.hpp"

namespace tickmark::util::NYSECalendar {

// The first and last years the calendar knows.
inline constexpr std::int64_t FirstYear = 1990;
inline constexpr std::int64_t LastYear = 2100;

// A weekday on which the exchange does not open.
struct Closure {
  absl::CivilDay Day{};       // the New York calendar day
  std::string_view Reason{};  // the holiday's name, or what closed the exchange
};

// A day on which the exchange closes before its regular 16:00.
struct EarlyClosing {
  absl::CivilDay Day{};       // the New York calendar day
  int Hour = 0;               // the closing hour, New York time (13 or 14)
  std::string_view Reason{};  // the holiday it precedes or follows
};

// The full-day closures of a year that fall on weekdays, in date order; empty outside [FirstYear,
// LastYear].
[[nodiscard]] std::vector<Closure> Closures(std::int64_t year);

// The early closes of a year, in date order; empty outside [FirstYear, LastYear].
[[nodiscard]] std::vector<EarlyClosing> EarlyClosings(std::int64_t year);

// True when t's calendar day in New York is a weekday on which the exchange is closed all day.
// False for Saturdays and Sundays (closed, but not holidays). Usable as a HolidayProvider. Throws
// like Date::Eastern().
[[nodiscard]] bool IsHoliday(const Time& t);

// The closing clock (Date::Time in New York) of t's New York calendar day when the exchange closes
// early that day, else nullopt. Usable as an EarlyCloseProvider. Throws like Date::Eastern().
[[nodiscard]] std::optional<Time> EarlyClose(const Time& t);

}  // namespace tickmark::util::NYSECalendar
