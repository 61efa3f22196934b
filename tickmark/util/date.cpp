/*
 * Does exchange-calendar arithmetic by reading an instant's civil fields in a chosen zone,
 * changing them and rebuilding an instant with civilAt. On is the central step: it puts a clock's
 * time of day on a given day. Both market searches use it to get today's instant, step forward
 * with addDays while testing for trading days, and apply it again to the day they find. Infinite
 * instants are returned before any stepping, since they have no usable civil fields. The one piece
 * of lasting state is the New York zone held by Eastern.
 */
#include "tickmark/util/date.hpp"

#include <algorithm>
#include <array>

#include "tickmark/error.hpp"
#include "tickmark/util/internal/date_internal.hpp"

namespace tickmark::util {
namespace {

// The holiday table as year * 10000 + month * 100 + day, ascending. Taken literally: 2016 lists
// both 24 and 25 November, 2017 lists 1 January and 15 April.
constexpr std::array<int, 55> kNYSEHolidays = {
    20130101, 20130121, 20130218, 20130329, 20130527, 20130704, 20130902, 20131128,
    20131225, 20140101, 20140120, 20140217, 20140418, 20140526, 20140704, 20140901,
    20141127, 20141225, 20150101, 20150119, 20150216, 20150403, 20150525, 20150703,
    20150907, 20151126, 20151225, 20160101, 20160118, 20160215, 20160325, 20160530,
    20160704, 20160905, 20161124, 20161125, 20161226, 20170101, 20170116, 20170220,
    20170415, 20170529, 20170704, 20170904, 20171123, 20171225, 20180101, 20180115,
    20180219, 20180330, 20180528, 20180704, 20180903, 20181122, 20181225,
};
// These bounds must move together with the table: an entry for a year outside them would not be
// looked up. They also keep the year small enough for the int key in IsNYSEHoliday.
constexpr std::int64_t kFirstHolidayYear = 2013;
constexpr std::int64_t kLastHolidayYear = 2018;

// Far beyond the years absl::Time holds (about +-2.9e11), and far enough inside int64 that month
// and day normalisation cannot overflow.
constexpr std::int64_t kYearLimit = 1'000'000'000'000;

// The civil time at cs in zone (earlier offset when a transition skips or repeats it) plus sub.
Time civilAt(const absl::CivilSecond& cs, absl::Duration sub, absl::TimeZone zone) {
  return Time(zone.At(cs).pre + sub, zone);
}

}  // namespace

namespace internal {

// Moves the civil day and keeps the wall clock, so a step may last 23 or 25 hours across a
// daylight-saving change. Day overflow is normalised: 31 July plus 1 is day 32, which becomes 1
// August. Callers here pass a positive n; with zero or less the check below would choose fixed
// 24-hour steps.
Time addDays(const Time& t, int n) noexcept {
  if (isInfinite(t.Instant())) return t;
  const absl::TimeZone::CivilInfo ci = t.Zone().At(t.Instant());
  const absl::CivilSecond& c = ci.cs;
  const Time r =
      civilAt(absl::CivilSecond(c.year(), c.month(), c.day() + n, c.hour(), c.minute(), c.second()),
              ci.subsecond, t.Zone());
  // A zone whose offset jumps by a day or more could rebuild to an instant that is not later.
  if (r.Instant() <= t.Instant()) return t.Add(absl::Hours(24) * n);
  return r;
}

}  // namespace internal

Time Epoch() {
  return Time(absl::UnixEpoch(), absl::LocalTimeZone());
}

Time NYSEOpen() {
  return Date::Time(9, 30, 0, 0, Date::Eastern());
}

Time NYSEClose() {
  return Date::Time(16, 0, 0, 0, Date::Eastern());
}

namespace Date {

absl::TimeZone Eastern() {
  // A throwing initialiser leaves the static uninitialised, so the next call loads again.
  static const absl::TimeZone eastern = LoadZone("America/New_York");
  return eastern;
}

tickmark::Time Time(int hour, int min, int sec, int nsec, absl::TimeZone loc) {
  // The instant falls on a placeholder day long before any real session, so comparing it with a
  // market time means nothing. Pass it through On, which reads just its wall clock.
  return tickmark::Time::Date(0, 0, 0, hour, min, sec, nsec, loc);
}

tickmark::Time Date(std::int64_t year, int month, int day, absl::TimeZone loc) {
  return tickmark::Time::Date(std::clamp(year, -kYearLimit, kYearLimit), month, day, 12, 0, 0, 0,
                              loc);
}

tickmark::Time On(const tickmark::Time& clock, const tickmark::Time& cd) {
  const absl::TimeZone zone = clock.Zone();
  if (internal::isInfinite(cd.Instant())) return cd.In(zone);
  // The day is read in the clock's zone, not in cd's: 01:00 UTC on 19 July 2016 with a New York
  // clock is still 18 July, 21:00, and yields an instant on the 18th.
  const absl::CivilSecond day = zone.At(cd.Instant()).cs;
  const absl::TimeZone::CivilInfo wall = zone.At(clock.Instant());
  return civilAt(absl::CivilSecond(day.year(), day.month(), day.day(), wall.cs.hour(),
                                   wall.cs.minute(), wall.cs.second()),
                 wall.subsecond, zone);
}

tickmark::Time NoonOn(const tickmark::Time& cd) {
  if (internal::isInfinite(cd.Instant())) return cd;
  const absl::CivilSecond day = cd.Civil();
  return civilAt(absl::CivilSecond(day.year(), day.month(), day.day(), 12, 0, 0),
                 absl::ZeroDuration(), cd.Zone());
}

bool IsWeekendDay(absl::Weekday day) noexcept {
  return day == absl::Weekday::saturday || day == absl::Weekday::sunday;
}

bool IsNYSEHoliday(const tickmark::Time& t) {
  const absl::CivilDay day = absl::ToCivilDay(t.Instant(), Eastern());
  // Tested before the cast, so a far-off or infinite date cannot overflow the key. Within the
  // range, 4 July 2016 becomes 20160704.
  if (day.year() < kFirstHolidayYear || day.year() > kLastHolidayYear) return false;
  const int key = static_cast<int>(day.year()) * 10000 + day.month() * 100 + day.day();
  return std::binary_search(kNYSEHolidays.begin(), kNYSEHolidays.end(), key);
}

bool Before(const tickmark::Time& before, const tickmark::Time& reference) {
  const absl::TimeZone zone = reference.Zone();
  // With a New York reference on 18 July 2016, 03:00 UTC that same date reads as 23:00 on the 17th
  // and so counts as earlier.
  return absl::ToCivilDay(before.Instant(), zone) < absl::ToCivilDay(reference.Instant(), zone);
}

tickmark::Time NextMarketOpen(const tickmark::Time& after, const tickmark::Time& openTime,
                              const HolidayProvider& isHoliday) {
  const tickmark::Time afterLocalized = after.In(openTime.Zone());
  if (internal::isInfinite(after.Instant())) return afterLocalized;
  const tickmark::Time todaysOpen = On(openTime, afterLocalized);
  // The trading-day test comes first: the provider sees today whenever it is a weekday.
  if (internal::isTradingDay(todaysOpen, isHoliday) && afterLocalized <= todaysOpen) {
    return todaysOpen;
  }
  for (int cursorDay = 1; cursorDay <= kMarketSearchDays; ++cursorDay) {
    // Counted from today's opening, not from the previous candidate, so a clock shifted on one day
    // does not build up. On then sets the clock afresh: a 02:30 opening pushed to 03:30 by a
    // skipped hour is 02:30 again on the day found. From Friday evening, days 1 and 2 are the
    // weekend and day 3 is Monday.
    const tickmark::Time newDay = internal::addDays(todaysOpen, cursorDay);
    if (internal::isTradingDay(newDay, isHoliday)) return On(openTime, newDay);
  }
  throw Error("Have exhausted day window looking for next market open.");
}

tickmark::Time NextMarketClose(const tickmark::Time& after, const tickmark::Time& closeTime,
                               const HolidayProvider& isHoliday) {
  const tickmark::Time afterLocalized = after.In(closeTime.Zone());
  if (internal::isInfinite(after.Instant())) return afterLocalized;
  const tickmark::Time todaysClose = On(closeTime, afterLocalized);
  if (afterLocalized < todaysClose && internal::isTradingDay(todaysClose, isHoliday)) {
    return todaysClose;
  }
  // A close passed back in returns itself, so a caller stepping from close to close must first
  // move past it.
  if (afterLocalized == todaysClose) return todaysClose;
  for (int cursorDay = 1; cursorDay <= kMarketSearchDays; ++cursorDay) {
    const tickmark::Time newDay = internal::addDays(todaysClose, cursorDay);
    if (internal::isTradingDay(newDay, isHoliday)) return On(closeTime, newDay);
  }
  throw Error("Have exhausted day window looking for next market close.");
}

tickmark::Time NextDay(const tickmark::Time& ts) {
  return internal::addDays(ts, 1);
}

tickmark::Time NextHour(const tickmark::Time& ts) {
  if (internal::isInfinite(ts.Instant())) return ts;
  const absl::TimeZone zone = ts.Zone();
  const absl::Time later = ts.Instant() + absl::Hours(1);
  // Only minutes are removed here; the rebuild below drops the seconds and fraction. 10:25:30 goes
  // to 11:25:30, then 11:00:30, then 11:00:00.
  const absl::Time whole = later - absl::Minutes(absl::ToCivilSecond(later, zone).minute());
  const absl::CivilSecond c = absl::ToCivilSecond(whole, zone);
  const tickmark::Time rebuilt = civilAt(
      absl::CivilSecond(c.year(), c.month(), c.day(), c.hour(), 0, 0), absl::ZeroDuration(), zone);
  if (rebuilt.Instant() > ts.Instant()) return rebuilt;
  // A repeated hour rebuilt with the earlier offset: cut `later` back to its whole hour instead.
  const absl::TimeZone::CivilInfo ci = zone.At(later);
  const auto pastTheHour = ci.cs - absl::CivilSecond(absl::CivilHour(ci.cs));
  // For 01:30 EDT on the night clocks fall back, later is 01:30 EST, and taking off its 1800
  // seconds gives 01:00 EST, half an hour after ts.
  return tickmark::Time(later - absl::Seconds(pastTheHour) - ci.subsecond, zone);
}

tickmark::Time NextDayOfWeek(const tickmark::Time& after, absl::Weekday dayOfWeek) {
  // Sunday 0 to Saturday 6 (absl counts from Monday).
  const auto number = [](absl::Weekday d) { return (static_cast<int>(d) + 1) % 7; };
  const int from = number(after.Weekday());
  const int to = number(dayOfWeek);
  int days = 7;
  if (from < to) {
    days = to - from;
  } else if (from > to) {
    // Wraps past Saturday: Friday (5) to Monday (1) is 7 - 4 = 3 days. Equal days match neither
    // branch and keep the 7.
    days = 7 - (from - to);
  }
  return internal::addDays(after, days);
}

}  // namespace Date
}  // namespace tickmark::util
