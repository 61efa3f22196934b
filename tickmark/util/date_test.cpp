/*
 * Pins down the date helpers by example: how day and clock values are built, how the searches for
 * the next opening and closing step over weekends and holidays, and how trading seconds between
 * two instants add up. Many tests are a table of named rows run through one loop, with expected
 * times written as strings that carry the UTC offset, so a wrong zone fails as surely as a wrong
 * hour. The holiday rule is a parameter of the searches and of the sum, which lets a test supply
 * closures of its own. The last tests vary process state: the local zone, threads racing to first
 * use, and a missing zone database.
 */
#include "tickmark/util/date.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include <vector>
#include "tickmark/testing/scoped_tz_test.hpp"

#include "tickmark/error.hpp"
#include "tickmark/util/nyse_calendar.hpp"

namespace tickmark::util {
namespace {

namespace D = Date;

absl::TimeZone NY() {
  return D::Eastern();
}

// Reads the wall-clock fields in the given zone, so the same numbers name different instants in
// different zones. Seconds and nanoseconds default to zero to keep the table rows short.
Time At(absl::TimeZone zone, int y, int mo, int d, int h, int mi, int s = 0, int ns = 0) {
  return Time::Date(y, mo, d, h, mi, s, ns, zone);
}
Time NYAt(int y, int mo, int d, int h, int mi, int s = 0, int ns = 0) {
  return At(NY(), y, mo, d, h, mi, s, ns);
}

using tickmark::testing::ScopedTZ;

// Closes whatever day it is asked about, which drives a search to the end of its day window.
bool AlwaysHoliday(const Time&) {
  return true;
}

// The rows include dates on weekends on purpose: Sunday 2017-01-01 is a holiday while Monday
// 2017-01-02 is not, so the lookup must not shift a weekend date to a neighbouring weekday.
TEST(Date, IsNYSEHolidayTakesTheTableLiterally) {
  struct Case {
    int y, m, d;
    bool want;
  };
  const Case cases[] = {
      {2016, 11, 25, true},  {2016, 11, 24, true}, {2013, 1, 21, true},   {2017, 4, 15, true},
      {2017, 4, 14, false},  {2017, 1, 1, true},   {2017, 1, 2, false},   {2016, 12, 26, true},
      {2016, 12, 25, false}, {2018, 12, 25, true}, {2012, 12, 25, false}, {2019, 1, 1, false},
      {2015, 7, 3, true},    {2015, 7, 4, false},  {2016, 7, 19, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(D::IsNYSEHoliday(D::Date(c.y, c.m, c.d, NY())), c.want)
        << c.y << "-" << c.m << "-" << c.d;
  }
  // Read in New York: 03:00 UTC on the 25th is 22:00 on the 24th there.
  EXPECT_TRUE(D::IsNYSEHoliday(At(absl::UTCTimeZone(), 2016, 11, 25, 3, 0)));
  // 03:00 UTC on 6 July is 23:00 on the 5th in New York, an ordinary Tuesday.
  EXPECT_FALSE(D::IsNYSEHoliday(At(absl::UTCTimeZone(), 2016, 7, 6, 3, 0)));

  // A year gets a key only when a holiday is found in it. The loop covers 2012 to 2019, so leaving
  // 2012 and 2019 out of the expected map asserts that neither year has an entry.
  std::map<std::int64_t, int> perYear;
  for (absl::CivilDay day(2012, 1, 1); day < absl::CivilDay(2020, 1, 1); ++day) {
    if (D::IsNYSEHoliday(D::Date(day.year(), day.month(), day.day(), NY()))) ++perYear[day.year()];
  }
  const std::map<std::int64_t, int> want = {{2013, 9},  {2014, 9}, {2015, 9},
                                            {2016, 10}, {2017, 9}, {2018, 9}};
  EXPECT_EQ(perYear, want);
}

TEST(Date, ClocksAndDaysAreBuiltInTheGivenZones) {
  const absl::TimeZone tokyo = LoadZone("Asia/Tokyo");
  // A bare clock still sits on some date. Year 0, month 0, day 0 normalises to 30 November of year
  // -1: month 0 is the December before, and day 0 of that is the last day of November. On later
  // replaces this date and keeps the clock.
  const Time clock = D::Time(9, 30, 15, 250, NY());
  EXPECT_EQ(clock.Year(), -1);
  EXPECT_EQ(clock.Month(), 11);
  EXPECT_EQ(clock.Day(), 30);
  EXPECT_EQ(clock.Hour(), 9);
  EXPECT_EQ(clock.Minute(), 30);
  EXPECT_EQ(clock.Nanosecond(), 250);
  EXPECT_EQ(NYSEOpen().Format("%H:%M:%S %Z"), "09:30:00 LMT");  // year -1 predates EST
  EXPECT_EQ(NYSEClose().Format("%H:%M"), "16:00");
  EXPECT_EQ(D::NYSEOpen(), NYSEOpen());

  struct Case {
    std::string name;
    Time got;
    std::string want;
  };
  const Time tokyoMorning = At(tokyo, 2016, 7, 19, 2, 0);  // 2016-07-18 13:00 in New York
  // "Date normalises" works the same way as the bare clock: month 13 of 2016 is January 2017, and
  // its day 0 is 31 December 2016. In the "On" rows the clock's zone decides the day: 13:00 on the
  // 18th in New York is already 02:00 on the 19th in Tokyo, so a Tokyo clock lands on the 19th.
  const Case cases[] = {
      {"Date is noon", D::Date(2016, 7, 18, NY()), "2016-07-18T12:00:00-04:00"},
      {"Date normalises", D::Date(2016, 13, 0, NY()), "2016-12-31T12:00:00-05:00"},
      {"On reads the day in the clock's zone", D::On(NYSEOpen(), tokyoMorning),
       "2016-07-18T09:30:00-04:00"},
      {"On keeps 09:30 after the spring change", D::On(NYSEOpen(), D::Date(2016, 3, 14, NY())),
       "2016-03-14T09:30:00-04:00"},
      {"On with a Tokyo clock", D::On(D::Time(9, 0, 0, 0, tokyo), NYAt(2016, 7, 18, 13, 0)),
       "2016-07-19T09:00:00+09:00"},
      {"NoonOn keeps the value's zone", D::NoonOn(tokyoMorning), "2016-07-19T12:00:00+09:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got.String(), c.want) << c.name;
  // The rows above use clocks with zero seconds, so this checks separately that On carries over
  // the seconds and nanoseconds.
  EXPECT_EQ(D::On(clock, tokyoMorning).Nanosecond(), 250);
  EXPECT_EQ(D::On(clock, tokyoMorning).Second(), 15);
}

// Both searches accept an instant that already matches: exactly 09:30 is its own next opening, and
// one nanosecond later the answer is the following day. The Saturday 16:00 row shows that such a
// match comes back unchanged even at a weekend, while Saturday 15:00 moves on to Monday.
TEST(Date, NextMarketOpenAndCloseSkipWeekendsAndHolidays) {
  const absl::TimeZone tokyo = LoadZone("Asia/Tokyo");
  struct Case {
    std::string name;
    Time after;
    std::string open, close;
  };
  // Each row feeds the same instant to both searches, so open and close may fall on different
  // days: on Friday at 16:00 the close is that moment and the next opening is Monday's. From
  // Wednesday 2016-11-23 17:00 the walk passes two holidays and a weekend to reach Monday the
  // 28th. The Tokyo row, 05:30 on the 23rd, is 16:30 on Friday the 22nd in New York, just past the
  // close.
  const Case cases[] = {
      {"Friday close", NYAt(2016, 7, 22, 16, 0), "2016-07-25T09:30:00-04:00",
       "2016-07-22T16:00:00-04:00"},
      {"before Thanksgiving", NYAt(2016, 11, 23, 17, 0), "2016-11-28T09:30:00-05:00",
       "2016-11-28T16:00:00-05:00"},
      {"exactly at an opening", NYAt(2016, 7, 19, 9, 30), "2016-07-19T09:30:00-04:00",
       "2016-07-19T16:00:00-04:00"},
      {"just before an opening", NYAt(2016, 7, 19, 9, 29, 59, 999999999),
       "2016-07-19T09:30:00-04:00", "2016-07-19T16:00:00-04:00"},
      {"just after an opening", NYAt(2016, 7, 19, 9, 30, 0, 1), "2016-07-20T09:30:00-04:00",
       "2016-07-19T16:00:00-04:00"},
      {"Saturday at the closing time", NYAt(2016, 7, 23, 16, 0), "2016-07-25T09:30:00-04:00",
       "2016-07-23T16:00:00-04:00"},
      {"Saturday afternoon", NYAt(2016, 7, 23, 15, 0), "2016-07-25T09:30:00-04:00",
       "2016-07-25T16:00:00-04:00"},
      {"Monday holiday after Christmas", NYAt(2016, 12, 23, 17, 0), "2016-12-27T09:30:00-05:00",
       "2016-12-27T16:00:00-05:00"},
      {"2 January 2017 is no holiday", NYAt(2016, 12, 31, 10, 0), "2017-01-02T09:30:00-05:00",
       "2017-01-02T16:00:00-05:00"},
      {"14 April 2017 is no holiday", NYAt(2017, 4, 13, 17, 0), "2017-04-14T09:30:00-04:00",
       "2017-04-14T16:00:00-04:00"},
      {"given in Tokyo", At(tokyo, 2016, 7, 23, 5, 30), "2016-07-25T09:30:00-04:00",
       "2016-07-25T16:00:00-04:00"},
      {"across the spring change", NYAt(2016, 3, 11, 16, 30), "2016-03-14T09:30:00-04:00",
       "2016-03-14T16:00:00-04:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(D::NextMarketOpen(c.after, NYSEOpen(), D::IsNYSEHoliday).String(), c.open) << c.name;
    EXPECT_EQ(D::NextMarketClose(c.after, NYSEClose(), D::IsNYSEHoliday).String(), c.close)
        << c.name;
  }
  // Without a provider only weekends are skipped.
  EXPECT_EQ(D::NextMarketOpen(NYAt(2016, 11, 23, 17, 0), NYSEOpen()).String(),
            "2016-11-24T09:30:00-05:00");
  // Thanksgiving Day itself is returned here, because the default provider knows no holidays.
  EXPECT_EQ(D::NextMarketClose(NYAt(2016, 11, 23, 17, 0), NYSEClose()).String(),
            "2016-11-24T16:00:00-05:00");
}

// The message of the Error that f throws, or "no error".
template <typename F>
std::string MessageOf(F&& f) {
  // The result of f is thrown away; just the exception matters. An exception of another type is
  // not caught here, so it fails the calling test instead of passing for a message.
  try {
    (void)f();
  } catch (const Error& e) {
    return e.what();
  }
  // Matches neither of the expected messages, so a search that succeeds where it should run out
  // shows up as a plain string mismatch.
  return "no error";
}

TEST(Date, ExhaustedDayWindowIsAnErrorWithItsMessage) {
  const std::string openMessage = "Have exhausted day window looking for next market open.";
  const std::string closeMessage = "Have exhausted day window looking for next market close.";
  const Time after = NYAt(2016, 7, 19, 10, 0);
  EXPECT_EQ(MessageOf([&] { return D::NextMarketOpen(after, NYSEOpen(), AlwaysHoliday); }),
            openMessage);
  EXPECT_EQ(MessageOf([&] { return D::NextMarketClose(after, NYSEClose(), AlwaysHoliday); }),
            closeMessage);
  // The sum relies on the same searches, and the one for an opening is the first to run out, hence
  // the opening's message.
  EXPECT_EQ(MessageOf([&] {
              return D::CalculateMarketSecondsBetween(after, NYAt(2016, 7, 29, 10, 0), NYSEOpen(),
                                                      NYSEClose(), AlwaysHoliday);
            }),
            openMessage);

  // Tuesday to Friday closed (as from 2001-09-11 to 09-14): both searches reach Monday.
  const HolidayProvider tuesdayToFriday = [](const Time& t) {
    // The provider may be handed a time in any zone, so it converts to New York before reading the
    // day.
    const Time ny = t.In(D::Eastern());
    return ny.Year() == 2016 && ny.Month() == 7 && ny.Day() >= 19 && ny.Day() <= 22;
  };
  EXPECT_EQ(D::NextMarketOpen(after, NYSEOpen(), tuesdayToFriday).String(),
            "2016-07-25T09:30:00-04:00");
  EXPECT_EQ(D::NextMarketClose(after, NYSEClose(), tuesdayToFriday).String(),
            "2016-07-25T16:00:00-04:00");
  // A closure of the whole search window and more exhausts it; one just inside it does not.
  const auto closedFor = [](int days) -> HolidayProvider {
    // The closure is the half-open range from 2016-07-19 up to, but not including, that day plus
    // the given number of days.
    const absl::CivilDay first(2016, 7, 19);
    // Captured by value, because the returned provider is used after this call's own variables are
    // gone.
    return [first, days](const Time& t) {
      const auto day = absl::ToCivilDay(t.Instant(), D::Eastern());
      return day >= first && day < first + days;
    };
  };
  EXPECT_EQ(MessageOf([&] { return D::NextMarketOpen(after, NYSEOpen(), closedFor(400)); }),
            openMessage);
  EXPECT_EQ(MessageOf([&] { return D::NextMarketClose(after, NYSEClose(), closedFor(400)); }),
            closeMessage);
  // The answer is 364 days after 2016-07-19. Monday 2017-07-17 must still be closed and Tuesday
  // the 18th open, so the closure is exactly 364 days long, which also fixes kMarketSearchDays at
  // 366. Changing that constant means changing this date.
  EXPECT_EQ(D::NextMarketOpen(after, NYSEOpen(), closedFor(D::kMarketSearchDays - 2)).String(),
            "2017-07-18T09:30:00-04:00");
}

TEST(Date, NextOpenCrossesTheSeptember2001Closure) {
  // The searches take any provider of this shape, so the exchange's rule calendar can stand in for
  // the D::IsNYSEHoliday table used in the other tests.
  const HolidayProvider nyse = util::NYSECalendar::IsHoliday;
  // Every hour from Monday's close to the next Monday: the next open is 2001-09-17 09:30.
  for (Time t = NYAt(2001, 9, 10, 16, 0); t < NYAt(2001, 9, 17, 9, 30); t = t.Add(absl::Hours(1))) {
    EXPECT_EQ(D::NextMarketOpen(t, NYSEOpen(), nyse).String(), "2001-09-17T09:30:00-04:00")
        << t.String();
  }
  // An hour after Monday's close, the closing search has to cross the same four closed weekdays
  // and the weekend.
  EXPECT_EQ(D::NextMarketClose(NYAt(2001, 9, 10, 17, 0), NYSEClose(), nyse).String(),
            "2001-09-17T16:00:00-04:00");
}

// A full session from 09:30 to 16:00 is 6.5 hours, or 23400 seconds, and the larger expected
// values are built from it: four days give 93600. Partial days add their overlap with the session.
// Across Thanksgiving that is 13:00 to 16:00 on Wednesday (10800) plus 09:30 to 11:00 on Monday
// (5400), which makes 16200.
TEST(Date, CalculateMarketSecondsBetweenCountsTradingHours) {
  struct Case {
    std::string name;
    Time start, end;
    std::int64_t want;
  };
  const Case cases[] = {
      {"four full days", NYAt(2016, 7, 19, 9, 30), NYAt(2016, 7, 22, 16, 0), 93600},
      {"one hour", NYAt(2016, 7, 19, 12, 0), NYAt(2016, 7, 19, 13, 0), 3600},
      {"over a weekend", NYAt(2016, 7, 22, 15, 0), NYAt(2016, 7, 25, 10, 30), 7200},
      {"end of year", NYAt(2016, 12, 30, 10, 0), NYAt(2016, 12, 30, 11, 0), 3600},
      {"five full days", NYAt(2016, 7, 18, 9, 30), NYAt(2016, 7, 22, 16, 0), 117000},
      {"Monday 12:45", NYAt(2016, 7, 18, 9, 30), NYAt(2016, 7, 18, 12, 45), 11700},
      {"Tuesday after the close", NYAt(2016, 7, 18, 9, 30), NYAt(2016, 7, 19, 18, 0), 46800},
      {"Wednesday's opening", NYAt(2016, 7, 18, 9, 30), NYAt(2016, 7, 20, 9, 30), 46800},
      // A start before its day's opening counts that day from the opening.
      {"start before the opening", NYAt(2016, 7, 19, 8, 0), NYAt(2016, 7, 19, 12, 0), 9000},
      {"night to night", NYAt(2016, 7, 19, 8, 0), NYAt(2016, 7, 20, 8, 0), 23400},
      {"holiday start", NYAt(2016, 11, 24, 10, 0), NYAt(2016, 11, 28, 10, 0), 1800},
      {"across Thanksgiving", NYAt(2016, 11, 23, 13, 0), NYAt(2016, 11, 28, 11, 0), 16200},
      {"weekend only", NYAt(2016, 7, 23, 10, 0), NYAt(2016, 7, 24, 15, 0), 0},
      {"same instant", NYAt(2016, 7, 19, 12, 0), NYAt(2016, 7, 19, 12, 0), 0},
      {"overnight", NYAt(2016, 7, 19, 17, 0), NYAt(2016, 7, 20, 9, 0), 0},
      {"under a second", NYAt(2016, 7, 19, 12, 0, 0, 600000000),
       NYAt(2016, 7, 19, 12, 0, 1, 500000000), 0},
      // 1.5 s before the close plus 1.7 s after the next opening: each part truncated alone.
      {"parts truncated apart", NYAt(2016, 7, 19, 15, 59, 58, 500000000),
       NYAt(2016, 7, 20, 9, 30, 1, 700000000), 2},
      {"spring change weekend", NYAt(2016, 3, 11, 9, 30), NYAt(2016, 3, 14, 16, 0), 46800},
      {"autumn change weekend", NYAt(2016, 11, 4, 12, 0), NYAt(2016, 11, 7, 12, 0), 23400},
      {"given in UTC and Tokyo", At(absl::UTCTimeZone(), 2016, 7, 19, 13, 30),
       At(LoadZone("Asia/Tokyo"), 2016, 7, 23, 5, 0), 93600},
  };
  // Each row is also run with its ends swapped. The magnitude must stay the same, including for
  // rows that truncate fractions, so the sign has to be applied to the finished sum.
  for (const Case& c : cases) {
    EXPECT_EQ(
        D::CalculateMarketSecondsBetween(c.start, c.end, NYSEOpen(), NYSEClose(), D::IsNYSEHoliday),
        c.want)
        << c.name;
    // An end before the start counts the same span negatively.
    EXPECT_EQ(
        D::CalculateMarketSecondsBetween(c.end, c.start, NYSEOpen(), NYSEClose(), D::IsNYSEHoliday),
        -c.want)
        << c.name << " reversed";
  }
  // Without a provider Thanksgiving is a trading day.
  EXPECT_EQ(D::CalculateMarketSecondsBetween(NYAt(2016, 11, 23, 13, 0), NYAt(2016, 11, 28, 11, 0),
                                             NYSEOpen(), NYSEClose(), HolidayProvider()),
            16200 + 2 * 23400);
}

// The opening and closing clocks need not be in New York time. The session is laid out in the zone
// of the clocks, and the bounds are compared with it as instants.
TEST(Date, CalculateMarketSecondsBetweenFollowsClocksInOtherZones) {
  const absl::TimeZone utc = absl::UTCTimeZone();
  const absl::TimeZone london = LoadZone("Europe/London");
  struct Case {
    std::string name;
    Time open, close, start, end;
    std::int64_t want;
  };
  // With New York bounds of 09:30 to 16:00 and a session of 10:30 to 17:00 New York time, the
  // overlap is 10:30 to 16:00, or 5.5 hours. The London week has five weekdays, of which 24 and 25
  // November 2016 are holidays, leaving three sessions.
  const Case cases[] = {
      // 14:30 to 21:00 UTC is 10:30 to 17:00 in a New York summer.
      {"UTC clocks, one session", D::Time(14, 30, 0, 0, utc), D::Time(21, 0, 0, 0, utc),
       At(utc, 2016, 7, 19, 14, 30), At(utc, 2016, 7, 19, 21, 0), 23400},
      {"UTC clocks, a week from midnight", D::Time(14, 30, 0, 0, utc), D::Time(21, 0, 0, 0, utc),
       At(utc, 2016, 7, 18, 0, 0), At(utc, 2016, 7, 23, 0, 0), 5 * 23400},
      {"UTC clocks, New York time bounds", D::Time(14, 30, 0, 0, utc), D::Time(21, 0, 0, 0, utc),
       NYAt(2016, 7, 19, 9, 30), NYAt(2016, 7, 19, 16, 0), 5 * 3600 + 1800},
      {"London clocks over Thanksgiving", D::Time(14, 30, 0, 0, london),
       D::Time(21, 0, 0, 0, london), At(london, 2016, 11, 21, 0, 0), At(london, 2016, 11, 26, 0, 0),
       3 * 23400},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(D::CalculateMarketSecondsBetween(c.start, c.end, c.open, c.close, D::IsNYSEHoliday),
              c.want)
        << c.name;
  }
}

// Trading days counted on the civil calendar, independently of the walk.
std::int64_t WeekdaysBetween(absl::CivilDay first, absl::CivilDay last, bool withHolidays) {
  std::int64_t n = 0;
  // Both ends are included, matching spans that start at the first day's opening and end at the
  // last day's close.
  for (absl::CivilDay d = first; d <= last; ++d) {
    const absl::Weekday w = absl::GetWeekday(d);
    if (w == absl::Weekday::saturday || w == absl::Weekday::sunday) continue;
    if (withHolidays && D::IsNYSEHoliday(D::Date(d.year(), d.month(), d.day(), NY()))) continue;
    ++n;
  }
  return n;
}

// The span starts exactly at an opening and ends exactly at a close, so the total must be the
// number of trading days times 23400 with no partial day. A walk that lost or repeated a day at a
// clock change, a leap day or a year end would differ from the civil-calendar count.
TEST(Date, FiftyYearSpansCountEveryTradingDay) {
  const Time start = NYAt(1970, 1, 2, 9, 30);
  const Time end = NYAt(2019, 12, 31, 16, 0);
  const absl::CivilDay first(1970, 1, 2), last(2019, 12, 31);
  EXPECT_EQ(D::CalculateMarketSecondsBetween(start, end, NYSEOpen(), NYSEClose(), D::IsNYSEHoliday),
            WeekdaysBetween(first, last, true) * 23400);
  // The empty braces make a provider with no function in it, which the sum must take as "no
  // holidays" and not call.
  EXPECT_EQ(D::CalculateMarketSecondsBetween(start, end, NYSEOpen(), NYSEClose(), {}),
            WeekdaysBetween(first, last, false) * 23400);
  EXPECT_EQ(D::CalculateMarketSecondsBetween(end, start, NYSEOpen(), NYSEClose(), D::IsNYSEHoliday),
            -WeekdaysBetween(first, last, true) * 23400);
}

TEST(Date, InstantsBeyondFloatTimesAreClampedNotWalked) {
  // Signed 64-bit nanoseconds reach about 292 years either side of 1970, so these bounds lie in
  // the years 1677 and 2262.
  const Time lo(absl::FromUnixNanos(std::numeric_limits<std::int64_t>::min()), NY());
  const Time hi(absl::FromUnixNanos(std::numeric_limits<std::int64_t>::max()), NY());
  const std::int64_t all =
      D::CalculateMarketSecondsBetween(lo, hi, NYSEOpen(), NYSEClose(), D::IsNYSEHoliday);
  // A rough floor: the range is about 213,500 days, and five sevenths of them, some 152,500, are
  // weekdays. It shows that the whole range was counted before the total is reused below.
  EXPECT_GT(all, std::int64_t{150000} * 23400);
  // A default Time and the infinite future must give the very same total, so bounds beyond the
  // range are pulled in to its ends. Without that, a walk towards infinity would not finish.
  EXPECT_EQ(D::CalculateMarketSecondsBetween(Time(), Time(absl::InfiniteFuture(), NY()), NYSEOpen(),
                                             NYSEClose(), D::IsNYSEHoliday),
            all);
  EXPECT_EQ(D::CalculateMarketSecondsBetween(Time(absl::InfiniteFuture(), NY()),
                                             Time(absl::InfinitePast(), NY()), NYSEOpen(),
                                             NYSEClose(), D::IsNYSEHoliday),
            -all);
}

// An infinite instant has no real calendar fields, so the helpers must hand it back as it is
// instead of computing a day from it. NextMarketOpen likewise returns infinity and does not report
// an exhausted window.
TEST(Date, InfiniteAndHugeValuesStayDefined) {
  const Time future(absl::InfiniteFuture(), NY());
  const Time past(absl::InfinitePast(), NY());
  EXPECT_EQ(D::On(NYSEOpen(), future).Instant(), absl::InfiniteFuture());
  EXPECT_EQ(D::On(NYSEOpen(), past).Instant(), absl::InfinitePast());
  EXPECT_EQ(D::NoonOn(future).Instant(), absl::InfiniteFuture());
  EXPECT_EQ(D::NextDay(future).Instant(), absl::InfiniteFuture());
  EXPECT_EQ(D::NextHour(past).Instant(), absl::InfinitePast());
  EXPECT_EQ(D::NextDayOfWeek(future, absl::Weekday::monday).Instant(), absl::InfiniteFuture());
  EXPECT_EQ(D::NextMarketOpen(future, NYSEOpen(), D::IsNYSEHoliday).Instant(),
            absl::InfiniteFuture());
  EXPECT_FALSE(D::IsNYSEHoliday(future));
  EXPECT_FALSE(D::Before(future, NYAt(2016, 1, 1, 0, 0)));
  EXPECT_TRUE(D::Before(past, NYAt(2016, 1, 1, 0, 0)));
  // Month 13 and day 40 would carry into the year after the largest one an int64_t can hold, so
  // normalising has to saturate. The lower case writes the minimum as -maxYear - 1, since negating
  // the minimum itself would overflow.
  const std::int64_t maxYear = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(D::Date(maxYear, 13, 40, NY()).Instant(), absl::InfiniteFuture());
  EXPECT_EQ(D::Date(-maxYear - 1, -5, -40, NY()).Instant(), absl::InfinitePast());
}

TEST(Date, BeforeComparesCalendarDaysInTheReferencesZone) {
  const absl::TimeZone tokyo = LoadZone("Asia/Tokyo");
  struct Case {
    std::string name;
    Time before, reference;
    bool want;
  };
  // The clock time does not count: 23:59 and the following 00:00 are a minute apart and still on
  // different days. In the last row, 18:00 on the 1st in New York is 08:00 on the 2nd in Tokyo,
  // the reference's own day, so the answer is false.
  const Case cases[] = {
      {"later year", NYAt(2018, 1, 5, 12, 0), NYAt(2017, 12, 1, 12, 0), false},
      {"earlier year", NYAt(2017, 12, 1, 12, 0), NYAt(2018, 1, 5, 12, 0), true},
      {"same day", NYAt(2017, 12, 1, 23, 0), NYAt(2017, 12, 1, 1, 0), false},
      {"earlier month", NYAt(2017, 11, 30, 12, 0), NYAt(2017, 12, 1, 12, 0), true},
      {"earlier day", NYAt(2017, 12, 1, 23, 59), NYAt(2017, 12, 2, 0, 0), true},
      // 2017-12-02 08:00 in Tokyo is 2017-12-01 18:00 in New York.
      {"read in New York", At(tokyo, 2017, 12, 2, 8, 0), NYAt(2017, 12, 2, 0, 0), true},
      {"read in Tokyo", NYAt(2017, 12, 1, 18, 0), At(tokyo, 2017, 12, 2, 0, 0), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(D::Before(c.before, c.reference), c.want) << c.name;
}

// Asking for the weekday it already is gives the day a week later, not the same day. The rows from
// and to Sunday cover the wrap at the end of the week, and the March row checks that the wall
// clock stays at 09:30 although the offset changes.
TEST(Date, NextDayOfWeekIsStrictlyLater) {
  const Time wednesday = NYAt(2016, 7, 20, 10, 15);
  const Time sunday = NYAt(2016, 7, 24, 10, 15);
  const Time saturday = NYAt(2016, 7, 23, 10, 15);
  struct Case {
    Time after;
    absl::Weekday day;
    std::string want;
  };
  const Case cases[] = {
      {wednesday, absl::Weekday::wednesday, "2016-07-27T10:15:00-04:00"},
      {wednesday, absl::Weekday::friday, "2016-07-22T10:15:00-04:00"},
      {wednesday, absl::Weekday::monday, "2016-07-25T10:15:00-04:00"},
      {wednesday, absl::Weekday::sunday, "2016-07-24T10:15:00-04:00"},
      {sunday, absl::Weekday::saturday, "2016-07-30T10:15:00-04:00"},
      {sunday, absl::Weekday::monday, "2016-07-25T10:15:00-04:00"},
      {saturday, absl::Weekday::sunday, "2016-07-24T10:15:00-04:00"},
      {NYAt(2016, 3, 11, 9, 30), absl::Weekday::monday, "2016-03-14T09:30:00-04:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(D::NextDayOfWeek(c.after, c.day).String(), c.want)
        << c.after.String() << " to weekday " << static_cast<int>(c.day);
  }
}

TEST(Date, NextDayKeepsTheWallClockAndNextHourAlwaysAdvances) {
  const absl::TimeZone kolkata = LoadZone("Asia/Kolkata");
  struct Case {
    std::string name;
    Time got;
    std::string want;
  };
  // At a clock change NextHour follows elapsed time to the next full hour on the wall: from 01:30
  // it reaches 03:00 in spring and the second 01:00 in autumn, each 30 minutes later. Adding an
  // hour to the first 01:30 in November is how the table names the second one. In Kolkata, 10:40
  // is 05:10 UTC, so rounding up in UTC would wrongly give 11:30.
  const Case cases[] = {
      {"NextDay over the spring change", D::NextDay(NYAt(2016, 3, 12, 9, 30)),
       "2016-03-13T09:30:00-04:00"},
      {"NextDay over a month end", D::NextDay(NYAt(2016, 2, 29, 16, 0)),
       "2016-03-01T16:00:00-05:00"},
      {"NextHour inside an hour", D::NextHour(NYAt(2016, 7, 19, 10, 25, 30)),
       "2016-07-19T11:00:00-04:00"},
      {"NextHour on the hour", D::NextHour(NYAt(2016, 7, 19, 10, 0)), "2016-07-19T11:00:00-04:00"},
      {"NextHour at midnight", D::NextHour(NYAt(2016, 12, 31, 23, 59)),
       "2017-01-01T00:00:00-05:00"},
      {"NextHour into the skipped hour", D::NextHour(NYAt(2016, 3, 13, 1, 30)),
       "2016-03-13T03:00:00-04:00"},
      {"NextHour into the repeated hour", D::NextHour(NYAt(2016, 11, 6, 0, 30)),
       "2016-11-06T01:00:00-04:00"},
      {"NextHour out of the first 01:xx", D::NextHour(NYAt(2016, 11, 6, 1, 30)),
       "2016-11-06T01:00:00-05:00"},
      {"NextHour out of the second 01:xx",
       D::NextHour(NYAt(2016, 11, 6, 1, 30).Add(absl::Hours(1))), "2016-11-06T02:00:00-05:00"},
      {"NextHour in a half-hour zone", D::NextHour(At(kolkata, 2016, 7, 19, 10, 40)),
       "2016-07-19T11:00:00+05:30"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got.String(), c.want) << c.name;
}

TEST(Date, DoesNotDependOnTheProcessLocalZone) {
  // Builds its inputs anew on each call, so they too are made under the local zone being tried.
  const auto summary = [] {
    std::vector<std::string> out;
    const Time fri = NYAt(2016, 7, 22, 16, 0);
    out.push_back(D::NextMarketOpen(fri, NYSEOpen(), D::IsNYSEHoliday).String());
    out.push_back(D::NextMarketClose(fri, NYSEClose(), D::IsNYSEHoliday).String());
    out.push_back(D::On(NYSEOpen(), At(absl::UTCTimeZone(), 2016, 7, 19, 2, 0)).String());
    out.push_back(D::NoonOn(fri).String());
    out.push_back(D::NextHour(fri).String());
    out.push_back(D::NextDayOfWeek(fri, absl::Weekday::monday).String());
    out.push_back(std::to_string(D::CalculateMarketSecondsBetween(
        NYAt(2016, 7, 19, 9, 30), fri, NYSEOpen(), NYSEClose(), D::IsNYSEHoliday)));
    out.push_back(D::IsNYSEHoliday(At(absl::UTCTimeZone(), 2016, 11, 25, 3, 0)) ? "y" : "n");
    out.push_back(D::Before(NYAt(2016, 7, 19, 23, 0), NYAt(2016, 7, 20, 0, 0)) ? "y" : "n");
    return out;
  };
  const std::vector<std::string> want = {"2016-07-25T09:30:00-04:00",
                                         "2016-07-22T16:00:00-04:00",
                                         "2016-07-18T09:30:00-04:00",
                                         "2016-07-22T12:00:00-04:00",
                                         "2016-07-22T17:00:00-04:00",
                                         "2016-07-25T16:00:00-04:00",
                                         "93600",
                                         "y",
                                         "y"};
  for (const char* tz : {"Asia/Tokyo", "UTC", "America/New_York", "Australia/Lord_Howe"}) {
    // Lives for one pass of the loop, so each summary runs under its own zone.
    const ScopedTZ scoped(tz);
    EXPECT_EQ(summary(), want) << "TZ=" << tz;
  }
  // Epoch is the contrast: its display follows the local zone, while the instant stays at zero.
  const ScopedTZ tokyo("Asia/Tokyo");
  EXPECT_EQ(Epoch().String(), "1970-01-01T09:00:00+09:00");
  EXPECT_EQ(Epoch().UnixNanos(), 0);
}

TEST(Date, ConcurrentFirstUseSharesOneZone) {
  // Run alone (as ctest does), this is the process's first use of the New York zone.
  std::vector<std::int64_t> seconds(8, -1);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seconds.size(); ++i) {
    // The index is copied because the loop goes on changing it. Each thread writes its own
    // element, so no lock is needed.
    threads.emplace_back([&seconds, i] {
      const absl::TimeZone ny = D::Eastern();
      seconds[i] = D::CalculateMarketSecondsBetween(Time::Date(2016, 7, 19, 9, 30, 0, 0, ny),
                                                    Time::Date(2016, 7, 22, 16, 0, 0, 0, ny),
                                                    NYSEOpen(), NYSEClose(), D::IsNYSEHoliday);
    });
  }
  // The results may be read only after these joins; they also have to come before the thread
  // objects are destroyed.
  for (std::thread& t : threads)
    t.join();
  EXPECT_THAT(seconds, ::testing::Each(93600));
}

TEST(DateDeathTest, MissingNewYorkZoneIsAnErrorNamingIt) {
  // A fresh process, so that the zone has not been loaded yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto run = [] {
    // Must come before the first zone lookup in this process, since a zone that is already loaded
    // would be found without the directory.
    setenv("TZDIR", "/nonexistent/zoneinfo", 1);
    int failures = 0;
    // Counts a failure both when nothing is thrown and when the message does not name the zone.
    const auto expectError = [&](auto&& operation) {
      try {
        operation();
        ++failures;
      } catch (const Error& e) {
        if (std::string(e.what()).find("America/New_York") == std::string::npos) ++failures;
      }
    };
    expectError([] { (void)D::Eastern(); });
    expectError([] { (void)D::Eastern(); });  // tried again, still no silent UTC
    expectError([] { (void)NYSEOpen(); });
    expectError([] { (void)D::IsNYSEHoliday(Time()); });
    // The arguments are all in UTC, so building them cannot raise the error; it has to come from
    // the calculation itself.
    expectError([] {
      const Time utc = Time::Date(2016, 7, 19, 12, 0, 0, 0, absl::UTCTimeZone());
      (void)D::CalculateMarketSecondsBetween(utc, utc, utc, utc, {});
    });
    // The exit status carries the failure count to the parent process, where zero means that each
    // check passed.
    std::exit(failures);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tickmark::util
