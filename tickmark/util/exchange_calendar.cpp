// The exchange rule calendars. Each exchange's rules list one year's closures and early closes;
// every query computes the year it asks about afresh (no cache, no shared state).

#include "tickmark/util/exchange_calendar.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "tickmark/util/date.hpp"
#include "tickmark/util/internal/calendar_rules.hpp"

namespace tickmark::util {
namespace {

using absl::CivilDay;
using W = absl::Weekday;
using internal::EasterSunday;
using internal::IsWeekend;
using internal::LastWeekday;
using internal::NextMondayIfWeekend;
using internal::NthWeekday;

// One year of an exchange's calendar.
struct Year {
  // Rules append in whatever order suits them, and two rules may name the same day. Sorted puts
  // the closures in order and drops repeats, so queries go through it.
  std::vector<ExchangeClosure> closures;
  std::vector<ExchangeEarlyClose> early;

  // Closes on day when it is a weekday (a weekend day is closed anyway).
  void Close(CivilDay day, std::string_view reason) {
    // A rule whose holiday moves off a weekend must move the date before calling this; an unmoved
    // weekend date simply disappears.
    if (!IsWeekend(day)) closures.push_back({day, reason});
  }
  void CloseEarly(CivilDay day, int hour, int minute, std::string_view reason) {
    if (!IsWeekend(day)) early.push_back({day, hour, minute, reason});
  }
  // Scans the whole list, so it does not depend on the order. Weekend days are never stored, so
  // for them the answer is false.
  [[nodiscard]] bool Closed(CivilDay day) const {
    return std::any_of(closures.begin(), closures.end(),
                       [day](const ExchangeClosure& c) { return c.Day == day; });
  }
};

// A day given by its date.
struct Fixed {
  int year, month, day;
  std::string_view reason;
};

// Both end years are included.
bool InYears(std::int64_t year) {
  return year >= ExchangeFirstYear && year <= ExchangeLastYear;
}

// Christmas and Boxing Day, each on its day or moved past the weekend to the next free weekday
// (the British and Canadian rule): 25th on a Saturday gives Monday 27th and Tuesday 28th.
void ChristmasAndBoxingDay(Year& y, std::int64_t year) {
  // Christmas is settled first because Boxing Day has to avoid it. With the 25th on a Sunday,
  // Christmas moves to Monday 26th, which is Boxing Day's own date, so Boxing Day becomes Tuesday
  // 27th. With the 25th on a Friday, Christmas stays and Boxing Day moves from Saturday to Monday
  // 28th.
  const CivilDay christmas = NextMondayIfWeekend(CivilDay(year, 12, 25));
  CivilDay boxing = CivilDay(year, 12, 26);
  if (IsWeekend(boxing) || boxing == christmas) boxing = NextMondayIfWeekend(boxing);
  if (boxing == christmas) boxing = christmas + 1;
  y.Close(christmas, "Christmas Day");
  y.Close(boxing, "Boxing Day");
}

// London.
Year LSEYear(std::int64_t year) {
  Year y;
  y.Close(NextMondayIfWeekend(CivilDay(year, 1, 1)), "New Year's Day");
  const CivilDay easter = EasterSunday(year);
  y.Close(easter - 2, "Good Friday");
  y.Close(easter + 1, "Easter Monday");
  // Bank holidays moved or added by proclamation.
  static constexpr Fixed kMoved[] = {
      {2002, 6, 3, "Golden Jubilee"},
      {2002, 6, 4, "Golden Jubilee"},
      {2011, 4, 29, "Royal wedding"},
      {2012, 6, 4, "Diamond Jubilee"},
      {2012, 6, 5, "Diamond Jubilee"},
      {2020, 5, 8, "VE Day"},
      {2022, 6, 2, "Platinum Jubilee"},
      {2022, 6, 3, "Platinum Jubilee"},
      {2022, 9, 19, "State funeral of Queen Elizabeth II"},
      {2023, 5, 8, "Coronation of King Charles III"},
  };
  // In 2020 this holiday was held on Friday 8 May, which the table above supplies, so the usual
  // Monday is left out.
  if (year != 2020) y.Close(NthWeekday(year, 5, W::monday, 1), "Early May bank holiday");
  // The spring bank holiday gave way to the jubilees' days in 2002, 2012 and 2022.
  if (year != 2002 && year != 2012 && year != 2022) {
    y.Close(LastWeekday(year, 5, W::monday), "Spring bank holiday");
  }
  y.Close(LastWeekday(year, 8, W::monday), "Summer bank holiday");
  ChristmasAndBoxingDay(y, year);
  for (const Fixed& f : kMoved) {
    if (f.year == year) y.Close(CivilDay(f.year, f.month, f.day), f.reason);
  }
  // Neither early close is moved: when the 24th or 31st falls on a weekend, CloseEarly drops it
  // and the Friday before keeps its full hours.
  y.CloseEarly(CivilDay(year, 12, 24), 12, 30, "Christmas Eve");
  y.CloseEarly(CivilDay(year, 12, 31), 12, 30, "New Year's Eve");
  return y;
}

// Frankfurt.
Year XetraYear(std::int64_t year) {
  // Fixed dates are not moved here, so one on a weekend costs no trading day. No early closes are
  // added either.
  Year y;
  const CivilDay easter = EasterSunday(year);
  y.Close(CivilDay(year, 1, 1), "New Year's Day");
  y.Close(easter - 2, "Good Friday");
  y.Close(easter + 1, "Easter Monday");
  y.Close(CivilDay(year, 5, 1), "Labour Day");
  y.Close(CivilDay(year, 12, 24), "Christmas Eve");
  y.Close(CivilDay(year, 12, 25), "Christmas Day");
  y.Close(CivilDay(year, 12, 26), "Boxing Day");
  y.Close(CivilDay(year, 12, 31), "New Year's Eve");
  return y;
}

// The day of March (vernal) or September (autumnal) of an equinox, by the approximation Japan's
// almanac follows for 1980-2099 (and, as the best guess, for 2100).
int EquinoxDay(std::int64_t year, double base) {
  // Each common year moves the equinox about 0.2422 days later and each leap day pulls it back by
  // one. For March 2024, y is 44: 20.8431 + 10.6565 - 11 = 20.4996, so the day is the 20th.
  const double y = static_cast<double>(year - 1980);
  return static_cast<int>(std::floor(base + 0.242194 * y - std::floor(y / 4)));
}

// Tokyo.
Year TSEYear(std::int64_t year) {
  // The national holidays first; substitutes and days between holidays follow from them.
  std::vector<ExchangeClosure> national;
  const auto add = [&national](CivilDay d, std::string_view reason) {
    national.push_back({d, reason});
  };
  add(NthWeekday(year, 1, W::monday, 2), "Coming of Age Day");
  add(CivilDay(year, 2, 11), "National Foundation Day");
  // The two conditions leave 2019 without this holiday.
  if (year >= 2020) add(CivilDay(year, 2, 23), "Emperor's Birthday");
  if (year <= 2018) add(CivilDay(year, 12, 23), "Emperor's Birthday");
  add(CivilDay(year, 3, EquinoxDay(year, 20.8431)), "Vernal Equinox Day");
  add(CivilDay(year, 4, 29), year >= 2007 ? "Showa Day" : "Greenery Day");
  add(CivilDay(year, 5, 3), "Constitution Memorial Day");
  add(CivilDay(year, 5, 4), "Greenery Day");
  add(CivilDay(year, 5, 5), "Children's Day");
  // The 2020 and 2021 dates replace the usual July, August and October rules completely, so those
  // years get no October Sports Day. Sunday 2021-08-08 is entered as it stands, and the substitute
  // step below adds Monday the 9th.
  if (year == 2020) {
    add(CivilDay(2020, 7, 23), "Marine Day");
    add(CivilDay(2020, 7, 24), "Sports Day");
    add(CivilDay(2020, 8, 10), "Mountain Day");
  } else if (year == 2021) {
    add(CivilDay(2021, 7, 22), "Marine Day");
    add(CivilDay(2021, 7, 23), "Sports Day");
    add(CivilDay(2021, 8, 8), "Mountain Day");
  } else {
    add(year >= 2003 ? NthWeekday(year, 7, W::monday, 3) : CivilDay(year, 7, 20), "Marine Day");
    if (year >= 2016) add(CivilDay(year, 8, 11), "Mountain Day");
    add(NthWeekday(year, 10, W::monday, 2), year >= 2020 ? "Sports Day" : "Health and Sports Day");
  }
  add(year >= 2003 ? NthWeekday(year, 9, W::monday, 3) : CivilDay(year, 9, 15),
      "Respect for the Aged Day");
  add(CivilDay(year, 9, EquinoxDay(year, 23.2488)), "Autumnal Equinox Day");
  add(CivilDay(year, 11, 3), "Culture Day");
  add(CivilDay(year, 11, 23), "Labour Thanksgiving Day");
  // Together with 29 April and 3 to 5 May these form one unbroken run. The 5th is a Sunday, so its
  // substitute extends the closure to Monday 6 May.
  if (year == 2019) {
    add(CivilDay(2019, 4, 30), "National holiday");
    add(CivilDay(2019, 5, 1), "Enthronement Day");
    add(CivilDay(2019, 5, 2), "National holiday");
    add(CivilDay(2019, 10, 22), "Enthronement Ceremony Day");
  }
  // Looks at the national list alone. Derived days are kept in a separate list, so they cannot
  // give rise to further ones, and the list being looped over does not change.
  const auto isNational = [&national](CivilDay d) {
    return std::any_of(national.begin(), national.end(),
                       [d](const ExchangeClosure& c) { return c.Day == d; });
  };
  // A Sunday holiday moves to the next day that is no holiday (before 2007: only to a Monday
  // that is none); a day that is no Sunday between two holidays is a holiday.
  std::vector<ExchangeClosure> extra;
  for (const ExchangeClosure& c : national) {
    if (absl::GetWeekday(c.Day) != W::sunday) continue;
    CivilDay d = c.Day + 1;
    // In 2020, 3 May is a Sunday and the 4th and 5th are holidays, so the substitute is Wednesday
    // the 6th.
    if (year >= 2007) {
      while (isNational(d))
        d += 1;
    }
    if (!isNational(d)) extra.push_back({d, "Substitute holiday"});
  }
  // In September 2015 the third Monday is the 21st and the equinox is the 23rd, so Tuesday the
  // 22nd becomes a holiday.
  for (const ExchangeClosure& c : national) {
    const CivilDay between = c.Day + 1;
    if (isNational(c.Day + 2) && !isNational(between) && absl::GetWeekday(between) != W::sunday) {
      extra.push_back({between, "Citizens' holiday"});
    }
  }
  Year y;
  for (int d : {1, 2, 3})
    y.Close(CivilDay(year, 1, d), "New Year holidays");
  for (const auto& c : national)
    y.Close(c.Day, c.Reason);
  for (const auto& c : extra)
    y.Close(c.Day, c.Reason);
  // Not a holiday, but listed with the closures so that IsHoliday and Closures report the day as
  // one without trading.
  if (year == 2020) y.Close(CivilDay(2020, 10, 1), "System failure");
  y.Close(CivilDay(year, 12, 31), "New Year holidays");
  return y;
}

// Toronto.
Year TSXYear(std::int64_t year) {
  Year y;
  y.Close(NextMondayIfWeekend(CivilDay(year, 1, 1)), "New Year's Day");
  if (year >= 2008) y.Close(NthWeekday(year, 2, W::monday, 3), "Family Day");
  y.Close(EasterSunday(year) - 2, "Good Friday");
  // PrevWeekday is strictly earlier, so this is the last Monday up to 24 May. In 2020, when the
  // 25th was itself a Monday, it gives the 18th.
  y.Close(absl::PrevWeekday(CivilDay(year, 5, 25), W::monday), "Victoria Day");
  y.Close(NextMondayIfWeekend(CivilDay(year, 7, 1)), "Canada Day");
  y.Close(NthWeekday(year, 8, W::monday, 1), "Civic Holiday");
  y.Close(NthWeekday(year, 9, W::monday, 1), "Labour Day");
  y.Close(NthWeekday(year, 10, W::monday, 2), "Thanksgiving Day");
  ChristmasAndBoxingDay(y, year);
  y.CloseEarly(CivilDay(year, 12, 24), 13, 0, "Christmas Eve");
  return y;
}

// An exchange: its zone's name, clocks and rules.
struct Exchange {
  std::string_view zone;
  int openHour, openMinute, closeHour, closeMinute;
  // Returns the raw lists for one year without checking its range; Sorted does that before calling
  // it.
  Year (*rules)(std::int64_t year);
};

constexpr Exchange kLSE{"Europe/London", 8, 0, 16, 30, LSEYear};
constexpr Exchange kXetra{"Europe/Berlin", 9, 0, 17, 30, XetraYear};
constexpr Exchange kTSE{"Asia/Tokyo", 9, 0, 15, 30, TSEYear};
constexpr Exchange kTSX{"America/Toronto", 9, 30, 16, 0, TSXYear};

Year Sorted(const Exchange& e, std::int64_t year) {
  // Outside the covered years the lists are empty, so a weekday there counts as a trading day with
  // normal hours.
  if (!InYears(year)) return {};
  Year y = e.rules(year);
  // Sorting has to come first, because std::unique removes equal days only where they are
  // neighbours.
  std::sort(y.closures.begin(), y.closures.end(),
            [](const ExchangeClosure& a, const ExchangeClosure& b) { return a.Day < b.Day; });
  y.closures.erase(std::unique(y.closures.begin(), y.closures.end(),
                               [](const auto& a, const auto& b) { return a.Day == b.Day; }),
                   y.closures.end());
  // An early close on a closed day is no early close.
  std::erase_if(y.early, [&y](const ExchangeEarlyClose& c) { return y.Closed(c.Day); });
  return y;
}

// Reads the day in the exchange's zone, whatever zone t carries: 16:00 UTC on a Friday in July is
// already Saturday in Tokyo.
CivilDay DayOf(const Exchange& e, const Time& t) {
  return absl::ToCivilDay(t.Instant(), LoadZone(e.zone));
}

bool IsHolidayOf(const Exchange& e, const Time& t) {
  const CivilDay day = DayOf(e, t);
  // Weekends are not holidays in this sense, so a caller asking whether the market trades has to
  // test for them as well.
  if (IsWeekend(day)) return false;
  return Sorted(e, day.year()).Closed(day);
}

std::optional<Time> EarlyCloseOf(const Exchange& e, const Time& t) {
  const CivilDay day = DayOf(e, t);
  if (IsWeekend(day)) return std::nullopt;
  for (const ExchangeEarlyClose& c : Sorted(e, day.year()).early) {
    // Gives a bare clock in the exchange's zone, not an instant on this day; Date::On can place it
    // on a date.
    if (c.Day == day) return Date::Time(c.Hour, c.Minute, 0, 0, LoadZone(e.zone));
  }
  return std::nullopt;
}

// The day the TSE's afternoon first ran to 15:30.
constexpr CivilDay kTSELongerAfternoonFrom(2024, 11, 5);

}  // namespace

// Generates the members that differ between exchanges only in their table entry. EarlyClose is
// written out below because Tokyo's needs a rule of its own.
#define TICKMARK_EXCHANGE_CALENDAR_DEFINITIONS(Name, exchange)                 \
  absl::TimeZone Name::Zone() {                                                \
    return LoadZone(exchange.zone);                                            \
  }                                                                            \
  Time Name::Open() {                                                          \
    return Date::Time(exchange.openHour, exchange.openMinute, 0, 0, Zone());   \
  }                                                                            \
  Time Name::Close() {                                                         \
    return Date::Time(exchange.closeHour, exchange.closeMinute, 0, 0, Zone()); \
  }                                                                            \
  std::vector<ExchangeClosure> Name::Closures(std::int64_t year) {             \
    return Sorted(exchange, year).closures;                                    \
  }                                                                            \
  std::vector<ExchangeEarlyClose> Name::EarlyClosings(std::int64_t year) {     \
    return Sorted(exchange, year).early;                                       \
  }                                                                            \
  bool Name::IsHoliday(const Time& t) {                                        \
    return IsHolidayOf(exchange, t);                                           \
  }

TICKMARK_EXCHANGE_CALENDAR_DEFINITIONS(LSECalendar, kLSE)
TICKMARK_EXCHANGE_CALENDAR_DEFINITIONS(XetraCalendar, kXetra)
TICKMARK_EXCHANGE_CALENDAR_DEFINITIONS(TSECalendar, kTSE)
TICKMARK_EXCHANGE_CALENDAR_DEFINITIONS(TSXCalendar, kTSX)
#undef TICKMARK_EXCHANGE_CALENDAR_DEFINITIONS

std::optional<Time> LSECalendar::EarlyClose(const Time& t) {
  return EarlyCloseOf(kLSE, t);
}
std::optional<Time> XetraCalendar::EarlyClose(const Time& t) {
  // The rules for Frankfurt add no early closes, so this yields no value for any day.
  return EarlyCloseOf(kXetra, t);
}
std::optional<Time> TSXCalendar::EarlyClose(const Time& t) {
  return EarlyCloseOf(kTSX, t);
}

// Before the afternoon grew, every trading day closed at 15:00.
std::optional<Time> TSECalendar::EarlyClose(const Time& t) {
  const CivilDay day = DayOf(kTSE, t);
  // Tokyo's rules list no early closes, so this branch returns nothing and the regular 15:30
  // applies. The 15:00 below comes from this method alone and does not appear in EarlyClosings.
  if (IsWeekend(day) || day >= kTSELongerAfternoonFrom || !InYears(day.year())) {
    return EarlyCloseOf(kTSE, t);
  }
  return Date::Time(15, 0, 0, 0, Zone());
}

// The lunch break is given as two bare clocks in Tokyo time. Neither depends on a date, and Open
// and Close do not take the break into account.
Time TSECalendar::LunchStart() {
  return Date::Time(11, 30, 0, 0, Zone());
}

Time TSECalendar::LunchEnd() {
  return Date::Time(12, 30, 0, 0, Zone());
}

}  // namespace tickmark::util
