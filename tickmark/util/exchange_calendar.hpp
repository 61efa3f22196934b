#pragma once
// Rule calendars of exchanges beside the NYSE's (nyse_calendar.hpp): London (LSECalendar),
// Frankfurt's Xetra (XetraCalendar), Tokyo (TSECalendar) and Toronto (TSXCalendar). Each knows
// its zone, its trading clocks, the weekdays it stays closed and its early closes, for every year
// from FirstYear through LastYear, and offers them as the providers a MarketHoursRange takes:
//
//   namespace T = tickmark::util::TSECalendar;
//   auto range = tickmark::Make<tickmark::MarketHoursRange>(
//       {.MarketOpen = T::Open(), .MarketClose = T::Close(),
//        .HolidayProvider = T::IsHoliday, .EarlyCloseProvider = T::EarlyClose});
//   T::Closures(2024);  // {2024-01-01, "New Year holidays"}, ..., {2024-12-31, ...}
//
// Days are read in the exchange's own zone. Years outside [FirstYear, LastYear] have neither
// holidays nor early closes, as with the NYSE calendar. Every function is pure, keeps no state and
// may run on any thread; each loads its zone from the time zone database and throws like LoadZone
// when the database lacks it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "absl/time/civil_time.h"
#include "absl/time/time.h"
#include "tickmark/time.hpp"

namespace tickmark::util {

// The first and last years the exchange calendars know.
inline constexpr std::int64_t ExchangeFirstYear = 2000;
inline constexpr std::int64_t ExchangeLastYear = 2100;

// A weekday on which an exchange does not open.
struct ExchangeClosure {
  absl::CivilDay Day{};       // the calendar day in the exchange's zone
  std::string_view Reason{};  // the holiday's name
};

// A day on which an exchange closes before its regular close.
struct ExchangeEarlyClose {
  absl::CivilDay Day{};  // the calendar day in the exchange's zone
  int Hour = 0;          // the closing clock in the exchange's zone
  // The minute of the hour.
  int Minute = 0;
  std::string_view Reason{};  // the holiday it precedes
};

// The declarations every exchange calendar namespace holds.
#define TICKMARK_EXCHANGE_CALENDAR_API                                                         \
  /* The exchange's time zone. */                                                              \
  [[nodiscard]] absl::TimeZone Zone();                                                         \
  /* The regular opening and closing clocks (Date::Time in Zone()). */                         \
  [[nodiscard]] Time Open();                                                                   \
  [[nodiscard]] Time Close();                                                                  \
  /* The weekday closures of a year, in date order; empty outside the calendar's years. */     \
  [[nodiscard]] std::vector<ExchangeClosure> Closures(std::int64_t year);                      \
  /* The early closes of a year, in date order; empty outside the calendar's years. */         \
  [[nodiscard]] std::vector<ExchangeEarlyClose> EarlyClosings(std::int64_t year);              \
  /* True when t's day in Zone() is a weekday the exchange stays closed: a HolidayProvider. */ \
  [[nodiscard]] bool IsHoliday(const Time& t);                                                 \
  /* The closing clock of t's day in Zone() when it closes before Close(): an                  \
     EarlyCloseProvider. */                                                                    \
  [[nodiscard]] std::optional<Time> EarlyClose(const Time& t);

// The London Stock Exchange, 08:00 to 16:30 London time. Closed on New Year's Day, Good Friday,
// Easter Monday, the early May and spring bank holidays (first and last Mondays of May), the
// summer bank holiday (last Monday of August), Christmas and Boxing Day; a weekend New Year's Day,
// Christmas or Boxing Day moves to the next free weekday. The bank holidays moved or added by
// proclamation: 2002-06-03/04 and 2012-06-04/05 (jubilees), 2011-04-29 (royal wedding), 2020-05-08
// (VE Day, instead of 05-04), 2022-06-02/03 (platinum jubilee, instead of 05-30), 2022-09-19 (the
// Queen's funeral), 2023-05-08 (the coronation). Early close at 12:30 on the weekdays 24 and 31
// December.
namespace LSECalendar {
TICKMARK_EXCHANGE_CALENDAR_API
}  // namespace LSECalendar

// Xetra (Deutsche Börse, Frankfurt), 09:00 to 17:30 Frankfurt time. Closed on New Year's Day, Good
// Friday, Easter Monday, Labour Day (1 May), 24, 25, 26 and 31 December, in every year: the
// schedule of recent years. Other German public holidays (Whit Monday, German Unity Day) are
// trading days, as they have been since at least 2022; earlier years in which the exchange closed
// on them are not encoded. No early closes.
namespace XetraCalendar {
TICKMARK_EXCHANGE_CALENDAR_API
}  // namespace XetraCalendar

// The Tokyo Stock Exchange, 09:00 to 15:30 Tokyo time with a lunch break from 11:30 to 12:30
// (LunchStart, LunchEnd); through 2024-11-01 the afternoon ended at 15:00, which EarlyClose gives
// for those days (Close() is the 15:30 in force since 2024-11-05). Closed from 31 December to 3
// January and on the national holidays: Coming of Age Day (second Monday of January), National
// Foundation Day (11 February), the Emperor's Birthday (23 December through 2018, 23 February from
// 2020), the vernal and autumnal equinoxes (by the astronomical approximation used for the
// official calendar), Shōwa Day (29 April), Constitution Day, Greenery Day and Children's Day (3 to
// 5 May), Marine Day (20 July; third Monday of July from 2003), Mountain Day (11 August, from
// 2016), Respect for the Aged Day (15 September; third Monday from 2003), Sports Day (second Monday
// of October), Culture Day (3 November) and Labour Thanksgiving Day (23 November); the 2019
// enthronement days (30 April to 2 May, 22 October) and the Olympic moves of 2020 and 2021. A
// holiday on a Sunday moves to the next weekday that is no holiday; a weekday between two holidays
// is a holiday too. The system failure of 2020-10-01 closed the exchange all day.
namespace TSECalendar {
TICKMARK_EXCHANGE_CALENDAR_API
// The lunch break's clocks (Date::Time in Zone()): 11:30 and 12:30.
[[nodiscard]] Time LunchStart();
// The end of the lunch break (see LunchStart).
[[nodiscard]] Time LunchEnd();
}  // namespace TSECalendar

// The Toronto Stock Exchange, 09:30 to 16:00 Toronto time. Closed on New Year's Day, Family Day
// (third Monday of February, from 2008), Good Friday, Victoria Day (the Monday before 25 May),
// Canada Day (1 July), the Civic Holiday (first Monday of August), Labour Day (first Monday of
// September), Thanksgiving (second Monday of October), Christmas and Boxing Day; a holiday on a
// weekend moves to the next free weekday. Early close at 13:00 on a weekday 24 December.
namespace TSXCalendar {
TICKMARK_EXCHANGE_CALENDAR_API
}  // namespace TSXCalendar

#undef TICKMARK_EXCHANGE_CALENDAR_API

}  // namespace tickmark::util
