#include "tickmark/util/nyse_calendar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "absl/strings/str_format.h"
#include "tickmark/util/date.hpp"

namespace tickmark::util {
namespace {

namespace C = NYSECalendar;
namespace D = Date;

Time Noon(const absl::CivilDay& d) {
  return D::Date(d.year(), d.month(), d.day(), D::Eastern());
}

std::string Text(const absl::CivilDay& d) {
  return absl::StrFormat("%04d-%02d-%02d", d.year(), d.month(), d.day());
}

std::vector<std::string> ClosureDays(std::int64_t year) {
  std::vector<std::string> out;
  for (const C::Closure& c : C::Closures(year))
    out.push_back(Text(c.Day));
  return out;
}

TEST(NYSECalendar, ClosuresOf2013To2018MatchThePublishedSchedule) {
  // The exchange's published full-day closures. Where the fixed table of Date::IsNYSEHoliday says
  // otherwise: 2016-11-25 (the day after Thanksgiving) was an early close, not a closure; New
  // Year's Day 2017 fell on a Sunday and was observed on 2017-01-02; Good Friday 2017 was
  // 2017-04-14, not the Saturday after; 2018-12-05 closed for President Bush's funeral.
  struct Case {
    std::int64_t year;
    std::vector<std::string> days;
  };
  const Case cases[] = {
      {2013,
       {"2013-01-01", "2013-01-21", "2013-02-18", "2013-03-29", "2013-05-27", "2013-07-04",
        "2013-09-02", "2013-11-28", "2013-12-25"}},
      {2014,
       {"2014-01-01", "2014-01-20", "2014-02-17", "2014-04-18", "2014-05-26", "2014-07-04",
        "2014-09-01", "2014-11-27", "2014-12-25"}},
      {2015,
       {"2015-01-01", "2015-01-19", "2015-02-16", "2015-04-03", "2015-05-25", "2015-07-03",
        "2015-09-07", "2015-11-26", "2015-12-25"}},
      {2016,
       {"2016-01-01", "2016-01-18", "2016-02-15", "2016-03-25", "2016-05-30", "2016-07-04",
        "2016-09-05", "2016-11-24", "2016-12-26"}},
      {2017,
       {"2017-01-02", "2017-01-16", "2017-02-20", "2017-04-14", "2017-05-29", "2017-07-04",
        "2017-09-04", "2017-11-23", "2017-12-25"}},
      {2018,
       {"2018-01-01", "2018-01-15", "2018-02-19", "2018-03-30", "2018-05-28", "2018-07-04",
        "2018-09-03", "2018-11-22", "2018-12-05", "2018-12-25"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClosureDays(c.year), c.days) << c.year;
  }
}

TEST(NYSECalendar, DiffersFromTheFixedTableOnlyWhereTheTableIsLiteral) {
  // Every day of 2013 to 2018 on which the two providers disagree, with the table's answer.
  std::vector<std::string> differences;
  for (absl::CivilDay d(2013, 1, 1); d <= absl::CivilDay(2018, 12, 31); ++d) {
    const bool table = D::IsNYSEHoliday(Noon(d));
    if (table != C::IsHoliday(Noon(d)))
      differences.push_back(Text(d) + (table ? " table" : " rule"));
  }
  const std::vector<std::string> want = {"2016-11-25 table", "2017-01-01 table", "2017-01-02 rule",
                                         "2017-04-14 rule",  "2017-04-15 table", "2018-12-05 rule"};
  EXPECT_EQ(differences, want);
}

TEST(NYSECalendar, GoodFridayIsTwoDaysBeforeEaster) {
  struct Case {
    int year, month, day;
  };
  const Case cases[] = {{1990, 4, 13}, {1993, 4, 9},  {2000, 4, 21}, {2008, 3, 21},
                        {2011, 4, 22}, {2013, 3, 29}, {2016, 3, 25}, {2019, 4, 19},
                        {2024, 3, 29}, {2025, 4, 18}, {2027, 3, 26}, {2038, 4, 23}};
  for (const Case& c : cases) {
    const absl::CivilDay want(c.year, c.month, c.day);
    bool found = false;
    for (const C::Closure& closure : C::Closures(c.year)) {
      if (closure.Reason == "Good Friday") {
        EXPECT_EQ(Text(closure.Day), Text(want));
        found = true;
      }
    }
    EXPECT_TRUE(found) << c.year;
    EXPECT_TRUE(C::IsHoliday(Noon(want))) << Text(want);
  }
}

TEST(NYSECalendar, WeekendHolidaysMoveToTheNearestWeekday) {
  struct Case {
    int year, month, day;
    bool closed;
  };
  const Case cases[] = {
      {2017, 1, 2, true},     // New Year's Day on a Sunday: the Monday after
      {2021, 12, 31, false},  // New Year's Day 2022 on a Saturday: not observed
      {2010, 12, 31, false},  // likewise for 2011
      {2022, 1, 3, false},    //   nor on the Monday after
      {2022, 6, 20, true},    // Juneteenth on a Sunday
      {2027, 6, 18, true},    // Juneteenth on a Saturday
      {2015, 7, 3, true},     // Independence Day on a Saturday
      {2021, 7, 5, true},     // Independence Day on a Sunday
      {2021, 7, 2, false},   {2021, 12, 24, true},  // Christmas on a Saturday
      {2022, 12, 26, true},                         // Christmas on a Sunday
      {2022, 12, 23, false}, {2017, 4, 15, false},  // a Saturday is a weekend day, not a holiday
  };
  for (const Case& c : cases) {
    EXPECT_EQ(C::IsHoliday(D::Date(c.year, c.month, c.day, D::Eastern())), c.closed)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(NYSECalendar, RulesChangeInTheYearTheyCameIntoForce) {
  struct Case {
    int year, month, day;
    bool closed;
    std::optional<int> earlyHour;
  };
  const Case cases[] = {
      {1997, 1, 20, false, {}},  // third Monday of January, before Martin Luther King Jr. Day
      {1998, 1, 19, true, {}},
      {2021, 6, 18, false, {}},  // Juneteenth (a Saturday) not yet a holiday
      {2022, 6, 20, true, {}},
      {1991, 11, 29, false, {}},  // the day after Thanksgiving: a full day,
      {1992, 11, 27, false, 14},  //   then a 14:00 close,
      {1993, 11, 26, false, 13},  //   then 13:00
      {1992, 12, 24, false, 14},  // Christmas Eve closed at 14:00 through 1992
      {1996, 12, 24, false, 13},
      {1991, 7, 5, false, {}},  // no Independence Day early close before 1995
      {1995, 7, 3, false, 13},
      {2002, 7, 3, false, {}},  // 4 July on a Thursday: the Friday after through 2012,
      {2002, 7, 5, false, 13},
      {2013, 7, 3, false, 13},  //   the Wednesday before from 2013
      {2013, 7, 5, false, {}},
  };
  for (const Case& c : cases) {
    const Time day = D::Date(c.year, c.month, c.day, D::Eastern());
    const std::string name = Text(absl::CivilDay(c.year, c.month, c.day));
    EXPECT_EQ(C::IsHoliday(day), c.closed) << name;
    const std::optional<Time> early = C::EarlyClose(day);
    ASSERT_EQ(early.has_value(), c.earlyHour.has_value()) << name;
    if (early) {
      EXPECT_EQ(D::On(*early, day).Civil().hour(), *c.earlyHour) << name;
    }
  }
}

TEST(NYSECalendar, EarlyClosesFollowTheirDays) {
  struct Case {
    std::int64_t year;
    std::vector<std::string> days;
  };
  const Case cases[] = {
      {2015, {"2015-11-27", "2015-12-24"}},  // 3 July a holiday (4 July on a Saturday)
      {2016, {"2016-11-25"}},                // 4 July a Monday; Christmas Eve a Saturday
      {2018, {"2018-07-03", "2018-11-23", "2018-12-24"}},
      {2021, {"2021-11-26"}},  // 4 July a Sunday; Christmas Eve the observed holiday
      {2024, {"2024-07-03", "2024-11-29", "2024-12-24"}},
      {2025, {"2025-07-03", "2025-11-28", "2025-12-24"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> days;
    for (const C::EarlyClosing& e : C::EarlyClosings(c.year)) {
      days.push_back(Text(e.Day));
      EXPECT_EQ(e.Hour, 13) << Text(e.Day);
    }
    EXPECT_EQ(days, c.days) << c.year;
  }
  // The clock is 13:00 New York time, found from any instant of the New York day.
  const Time utc = Time::Date(2024, 11, 30, 3, 0, 0, 0, absl::UTCTimeZone());  // 29th, 22:00 NY
  const std::optional<Time> clock = C::EarlyClose(utc);
  ASSERT_TRUE(clock.has_value());
  EXPECT_EQ(D::On(*clock, utc).String(), "2024-11-29T13:00:00-05:00");
  EXPECT_FALSE(C::EarlyClose(D::Date(2024, 11, 27, D::Eastern())).has_value());
}

TEST(NYSECalendar, UnscheduledClosuresAreClosedAndTheirNeighboursOpen) {
  struct Case {
    int year, month, day;
    bool closed;
  };
  const Case cases[] = {
      {1994, 4, 27, true},  {1994, 4, 26, false}, {2001, 9, 10, false},  {2001, 9, 11, true},
      {2001, 9, 14, true},  {2001, 9, 17, false}, {2004, 6, 11, true},   {2007, 1, 2, true},
      {2012, 10, 29, true}, {2012, 10, 30, true}, {2012, 10, 31, false}, {2018, 12, 5, true},
      {2025, 1, 9, true},   {2025, 1, 10, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(C::IsHoliday(D::Date(c.year, c.month, c.day, D::Eastern())), c.closed)
        << c.year << "-" << c.month << "-" << c.day;
  }
  for (const C::Closure& c : C::Closures(2001)) {
    if (c.Day.month() == 9 && c.Day.day() >= 11) {
      EXPECT_EQ(c.Reason, "September 11 attacks");
    }
  }
}

TEST(NYSECalendar, EveryYearHoldsSoundClosuresAndEarlyCloses) {
  for (std::int64_t year = C::FirstYear; year <= C::LastYear; ++year) {
    const std::vector<C::Closure> closures = C::Closures(year);
    const std::vector<C::EarlyClosing> early = C::EarlyClosings(year);
    // Nine holidays, ten with Martin Luther King Jr. Day and eleven with Juneteenth, less New
    // Year's Day on a Saturday, plus the unscheduled closures.
    EXPECT_GE(closures.size(), 8u) << year;
    EXPECT_LE(closures.size(), 14u) << year;
    EXPECT_GE(early.size(), 1u) << year;
    for (std::size_t i = 0; i < closures.size(); ++i) {
      const absl::CivilDay d = closures[i].Day;
      EXPECT_EQ(d.year(), year);
      EXPECT_FALSE(D::IsWeekendDay(absl::GetWeekday(d))) << Text(d);
      EXPECT_FALSE(closures[i].Reason.empty()) << Text(d);
      if (i > 0) {
        EXPECT_LT(closures[i - 1].Day, d) << Text(d);
      }
      EXPECT_TRUE(C::IsHoliday(Noon(d))) << Text(d);
    }
    for (const C::EarlyClosing& e : early) {
      EXPECT_FALSE(D::IsWeekendDay(absl::GetWeekday(e.Day))) << Text(e.Day);
      EXPECT_FALSE(C::IsHoliday(Noon(e.Day))) << Text(e.Day);
      EXPECT_TRUE(e.Hour == 13 || e.Hour == 14) << Text(e.Day);
    }
  }
}

TEST(NYSECalendar, YearsOutsideItsSpanHaveNoHolidays) {
  for (const std::int64_t year :
       {C::FirstYear - 1, C::LastYear + 1, std::int64_t{0},
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    EXPECT_TRUE(C::Closures(year).empty()) << year;
    EXPECT_TRUE(C::EarlyClosings(year).empty()) << year;
  }
  // Christmas just outside the span, and instants at the ends of time.
  EXPECT_FALSE(C::IsHoliday(D::Date(1989, 12, 25, D::Eastern())));
  EXPECT_FALSE(C::IsHoliday(D::Date(2101, 12, 26, D::Eastern())));
  EXPECT_TRUE(C::IsHoliday(D::Date(2100, 12, 24, D::Eastern())));  // a Friday, Christmas Saturday
  const Time ends[] = {Time(absl::InfiniteFuture(), D::Eastern()),
                       Time(absl::InfinitePast(), D::Eastern())};
  for (const Time& t : ends) {
    EXPECT_FALSE(C::IsHoliday(t));
    EXPECT_FALSE(C::EarlyClose(t).has_value());
  }
}

}  // namespace
}  // namespace tickmark::util
