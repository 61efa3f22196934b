// The exchange calendar by rule. Every query computes afresh, into fixed arrays (no allocation, no
// cache, no shared state), the closures and early closes of the one month it asks about: a
// lookup evaluates one or two rules, the listings all of them.

#include "tickmark/util/nyse_calendar.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "tickmark/util/date.hpp"
#include "tickmark/util/internal/calendar_rules.hpp"

namespace tickmark::util::NYSECalendar {
namespace {

using internal::EasterSunday;
using internal::LastWeekday;
using internal::NthWeekday;
using internal::Observed;

// A full-day closure the rules do not produce.
struct Unscheduled {
  int year, month, day;
  std::string_view reason;
};

// Every unscheduled full-day closure since 1990, ascending.
constexpr Unscheduled kUnscheduled[] = {
    {1994, 4, 27, "National Day of Mourning for President Richard Nixon"},
    {2001, 9, 11, "September 11 attacks"},
    {2001, 9, 12, "September 11 attacks"},
    {2001, 9, 13, "September 11 attacks"},
    {2001, 9, 14, "September 11 attacks"},
    {2004, 6, 11, "National Day of Mourning for President Ronald Reagan"},
    {2007, 1, 2, "National Day of Mourning for President Gerald Ford"},
    {2012, 10, 29, "Hurricane Sandy"},
    {2012, 10, 30, "Hurricane Sandy"},
    {2018, 12, 5, "National Day of Mourning for President George H. W. Bush"},
    {2025, 1, 9, "National Day of Mourning for President Jimmy Carter"},
};

// First years of the rules that changed within the calendar's span.
constexpr std::int64_t kMartinLutherKingDayFrom = 1998;
constexpr std::int64_t kJuneteenthFrom = 2022;
constexpr std::int64_t kIndependenceEarlyCloseFrom = 1995;
constexpr std::int64_t kWednesdayBeforeIndependenceFrom = 2013;  // replaced the Friday after
constexpr std::int64_t kThanksgivingEarlyCloseFrom = 1992;
constexpr std::int64_t kOnePmFrom = 1993;  // Christmas Eve and Thanksgiving closed at 14:00 before

// At most ten holidays and the four closure days of September 2001 in one year.
constexpr std::size_t kMaxClosures = 16;
constexpr std::size_t kMaxEarlyClosings = 4;

// One year of the calendar, in fixed storage.
struct Year {
  std::array<Closure, kMaxClosures> closures{};
  std::size_t closureCount = 0;
  std::array<EarlyClosing, kMaxEarlyClosings> early{};
  std::size_t earlyCount = 0;

  void Close(absl::CivilDay day, std::string_view reason) {
    closures[closureCount++] = {day, reason};
  }
  void CloseEarly(absl::CivilDay day, int hour, std::string_view reason) {
    early[earlyCount++] = {day, hour, reason};
  }
};

bool IsWeekday(absl::CivilDay d, std::initializer_list<absl::Weekday> days) {
  const absl::Weekday w = absl::GetWeekday(d);
  return std::find(days.begin(), days.end(), w) != days.end();
}

// The fourth Thursday of November.
absl::CivilDay Thanksgiving(std::int64_t year) {
  return NthWeekday(year, 11, absl::Weekday::thursday, 4);
}

// All months, for Compute.
constexpr int kWholeYear = 0;

// The closures and early closes of a year within [FirstYear, LastYear], in date order: of the
// whole year, or only those of one month (1 to 12).
Year Compute(std::int64_t year, int month) {
  using W = absl::Weekday;
  Year y;
  if (year < FirstYear || year > LastYear) return y;
  const auto in = [month](int m) { return month == kWholeYear || month == m; };

  // New Year's Day on a Saturday is not moved to the last day of the year before.
  // Every observed day lies in its holiday's month; Good Friday in March or April.
  const absl::CivilDay newYear(year, 1, 1);
  if (in(1) && absl::GetWeekday(newYear) != W::saturday) {
    y.Close(Observed(newYear), "New Year's Day");
  }
  if (in(1) && year >= kMartinLutherKingDayFrom) {
    y.Close(NthWeekday(year, 1, W::monday, 3), "Martin Luther King Jr. Day");
  }
  if (in(2)) y.Close(NthWeekday(year, 2, W::monday, 3), "Washington's Birthday");
  if (in(3) || in(4)) {
    const absl::CivilDay goodFriday = EasterSunday(year) - 2;
    if (in(goodFriday.month())) y.Close(goodFriday, "Good Friday");
  }
  if (in(5)) y.Close(LastWeekday(year, 5, W::monday), "Memorial Day");
  if (in(6) && year >= kJuneteenthFrom) {
    y.Close(Observed(absl::CivilDay(year, 6, 19)), "Juneteenth");
  }
  if (in(7)) y.Close(Observed(absl::CivilDay(year, 7, 4)), "Independence Day");
  if (in(9)) y.Close(NthWeekday(year, 9, W::monday, 1), "Labor Day");
  if (in(11)) y.Close(Thanksgiving(year), "Thanksgiving Day");
  if (in(12)) y.Close(Observed(absl::CivilDay(year, 12, 25)), "Christmas Day");
  for (const Unscheduled& u : kUnscheduled) {
    if (u.year == year && in(u.month)) y.Close(absl::CivilDay(u.year, u.month, u.day), u.reason);
  }
  std::sort(y.closures.begin(), y.closures.begin() + static_cast<std::ptrdiff_t>(y.closureCount),
            [](const Closure& a, const Closure& b) { return a.Day < b.Day; });

  const int shortHour = year >= kOnePmFrom ? 13 : 14;
  if (in(7) && year >= kIndependenceEarlyCloseFrom) {
    const absl::CivilDay third(year, 7, 3);
    const absl::CivilDay fifth(year, 7, 5);
    if (IsWeekday(third, {W::monday, W::tuesday, W::thursday}) ||
        (year >= kWednesdayBeforeIndependenceFrom && IsWeekday(third, {W::wednesday}))) {
      y.CloseEarly(third, 13, "Independence Day");
    } else if (year < kWednesdayBeforeIndependenceFrom && IsWeekday(fifth, {W::friday})) {
      y.CloseEarly(fifth, 13, "Independence Day");
    }
  }
  if (in(11) && year >= kThanksgivingEarlyCloseFrom) {
    y.CloseEarly(Thanksgiving(year) + 1, shortHour, "Thanksgiving Day");
  }
  const absl::CivilDay christmasEve(year, 12, 24);
  if (in(12) && IsWeekday(christmasEve, {W::monday, W::tuesday, W::wednesday, W::thursday})) {
    y.CloseEarly(christmasEve, shortHour, "Christmas Day");
  }
  return y;
}

absl::CivilDay NewYorkDay(const Time& t) {
  return absl::ToCivilDay(t.Instant(), Date::Eastern());
}

}  // namespace

std::vector<Closure> Closures(std::int64_t year) {
  const Year y = Compute(year, kWholeYear);
  return {y.closures.begin(), y.closures.begin() + static_cast<std::ptrdiff_t>(y.closureCount)};
}

std::vector<EarlyClosing> EarlyClosings(std::int64_t year) {
  const Year y = Compute(year, kWholeYear);
  return {y.early.begin(), y.early.begin() + static_cast<std::ptrdiff_t>(y.earlyCount)};
}

bool IsHoliday(const Time& t) {
  const absl::CivilDay day = NewYorkDay(t);
  if (Date::IsWeekendDay(absl::GetWeekday(day))) return false;
  const Year y = Compute(day.year(), day.month());
  const auto end = y.closures.begin() + static_cast<std::ptrdiff_t>(y.closureCount);
  return std::any_of(y.closures.begin(), end, [day](const Closure& c) { return c.Day == day; });
}

std::optional<Time> EarlyClose(const Time& t) {
  const absl::CivilDay day = NewYorkDay(t);
  if (Date::IsWeekendDay(absl::GetWeekday(day))) return std::nullopt;
  const Year y = Compute(day.year(), day.month());
  for (std::size_t i = 0; i < y.earlyCount; ++i) {
    if (y.early[i].Day == day) return Date::Time(y.early[i].Hour, 0, 0, 0, Date::Eastern());
  }
  return std::nullopt;
}

}  // namespace tickmark::util::NYSECalendar
