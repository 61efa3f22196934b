/*
 * Runs the five market-hours sequences over fixed date spans, mostly in 2016, and compares the
 * returned instants with hand-written labels. Check hands a table of cases the NYSE clocks and one
 * holiday provider, turns each result into text with Labels and matches it against lists that Each
 * builds from days and clock times. Later tests call the sequences directly for reversed spans, a
 * provider that closes every day, round-the-clock and swapped clocks, other time zones, and a
 * fifty-year comparison with the market-seconds count.
 */
#include "tickmark/seq/time.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tickmark/error.hpp"

namespace tickmark::seq {
namespace {

namespace D = util::Date;
using ::testing::ElementsAreArray;

// A New York wall-clock minute; the offset follows from the date, -04:00 in July and -05:00 in
// late November.
Time NYAt(int y, int mo, int d, int h, int mi) {
  return Time::Date(y, mo, d, h, mi, 0, 0, D::Eastern());
}

using Sequence = std::function<std::vector<Time>(const Time&, const Time&, const Time&, const Time&,
                                                 const util::HolidayProvider&)>;

// "MM-DD HH:MM" in each value's own zone.
std::vector<std::string> Labels(const std::vector<Time>& times) {
  // Year and offset are left out, so a label cannot tell 12:00 in New York from 12:00 in UTC; the
  // zone test checks that through String and Zone.
  std::vector<std::string> out;
  for (const Time& t : times)
    out.push_back(t.Format("%m-%d %H:%M"));
  return out;
}

// Pairs every day with every clock, days outermost: 07-18 and 07-19 with 09:30 and 12:00 give
// 07-18 09:30, 07-18 12:00, 07-19 09:30, 07-19 12:00, which is the order the sequences return.
std::vector<std::string> Each(const std::vector<std::string>& days,
                              const std::vector<std::string>& clocks) {
  std::vector<std::string> out;
  for (const std::string& d : days) {
    for (const std::string& c : clocks)
      out.push_back(d + " " + c);
  }
  return out;
}

// The second entry is 10:00, not 10:30: after the opening the cursor sits on whole hours. The
// close is included, which makes eight instants a day.
const std::vector<std::string> kHours = {"09:30", "10:00", "11:00", "12:00",
                                         "13:00", "14:00", "15:00", "16:00"};
const std::vector<std::string> kQuarters = {"09:30", "12:00", "14:00", "16:00"};

// One call and the labels it must give; the clocks and the provider are not part of it because
// Check uses the same ones for a whole table.
struct Case {
  std::string name;
  Sequence sequence;
  Time from, to;
  std::vector<std::string> want;
};

void Check(const std::vector<Case>& cases, const util::HolidayProvider& holidays) {
  for (const Case& c : cases) {
    // The match covers order and length, so an extra or repeated instant fails too. A mismatch is
    // reported under the case's name and the remaining cases still run.
    EXPECT_THAT(Labels(c.sequence(c.from, c.to, util::NYSEOpen(), util::NYSEClose(), holidays)),
                ElementsAreArray(c.want))
        << c.name;
  }
}

// 18 July 2016 is a Monday. The two-day stride lands on 18, 20 and 22 July, and the Monday
// sequence stops after one close because 25 July lies past the end.
TEST(MarketTimeSequences, PlainTradingWeek) {
  const Time from = NYAt(2016, 7, 18, 9, 30);
  const Time to = NYAt(2016, 7, 22, 16, 0);
  const std::vector<std::string> week = {"07-18", "07-19", "07-20", "07-21", "07-22"};
  Check({{"MarketHours", MarketHours, from, to, Each(week, kHours)},
         {"MarketHourQuarters", MarketHourQuarters, from, to, Each(week, kQuarters)},
         {"MarketDayCloses", MarketDayCloses, from, to, Each(week, {"12:00"})},
         {"MarketDayAlternateCloses",
          MarketDayAlternateCloses,
          from,
          to,
          {"07-18 16:00", "07-20 16:00", "07-22 16:00"}},
         {"MarketDayMondayCloses", MarketDayMondayCloses, from, to, {"07-18 16:00"}}},
        D::IsNYSEHoliday);
}

// The ten calendar days hold six trading days: 24 and 25 November drop out as holidays, 26 and 27
// as a weekend. The two-day stride visits 21, 23, 25, 27 and 29 and keeps three of them.
TEST(MarketTimeSequences, WeeksWithThanksgivingSkipTheHolidays) {
  const Time from = NYAt(2016, 11, 21, 9, 30);
  const Time to = NYAt(2016, 11, 30, 16, 0);
  const std::vector<std::string> open = {"11-21", "11-22", "11-23", "11-28", "11-29", "11-30"};
  Check(
      {
          {"MarketHours", MarketHours, from, to, Each(open, kHours)},
          {"MarketHourQuarters", MarketHourQuarters, from, to, Each(open, kQuarters)},
          {"MarketDayCloses", MarketDayCloses, from, to, Each(open, {"12:00"})},
          // 25 November is a holiday and 27 November a Sunday: skipped, not replaced.
          {"MarketDayAlternateCloses",
           MarketDayAlternateCloses,
           from,
           to,
           {"11-21 16:00", "11-23 16:00", "11-29 16:00"}},
          {"MarketDayMondayCloses",
           MarketDayMondayCloses,
           from,
           to,
           {"11-21 16:00", "11-28 16:00"}},
          // Whole days at both ends, whatever the times of from and to.
          {"MarketHours from Wednesday 13:00 to Monday 11:00", MarketHours,
           NYAt(2016, 11, 23, 13, 0), NYAt(2016, 11, 28, 11, 0), Each({"11-23", "11-28"}, kHours)},
          {"MarketDayMondayCloses from a Wednesday",
           MarketDayMondayCloses,
           NYAt(2016, 7, 20, 13, 0),
           NYAt(2016, 8, 5, 10, 0),
           {"07-20 16:00", "07-25 16:00", "08-01 16:00"}},
          // Labor Day 2016 is a Monday holiday.
          {"MarketDayMondayCloses skips a Monday holiday",
           MarketDayMondayCloses,
           NYAt(2016, 8, 30, 9, 30),
           NYAt(2016, 9, 13, 16, 0),
           {"08-30 16:00", "09-12 16:00"}},
      },
      D::IsNYSEHoliday);
}

TEST(MarketTimeSequences, ToBeforeFromsDayIsEmpty) {
  const Sequence all[] = {MarketHours, MarketHourQuarters, MarketDayCloses,
                          MarketDayAlternateCloses, MarketDayMondayCloses};
  for (const Sequence& s : all) {
    // The late hour of the end time does not help: the loop is bounded by the 16:00 close of 18
    // July, which lies before any cursor on 19 July.
    EXPECT_TRUE(s(NYAt(2016, 7, 19, 12, 0), NYAt(2016, 7, 18, 20, 0), util::NYSEOpen(),
                  util::NYSEClose(), D::IsNYSEHoliday)
                    .empty());
    // The loop runs to the close of to's day: a to before the opening still takes that day.
    EXPECT_FALSE(s(NYAt(2016, 7, 19, 12, 0), NYAt(2016, 7, 19, 8, 0), util::NYSEOpen(),
                   util::NYSEClose(), D::IsNYSEHoliday)
                     .empty());
  }
}

// MarketHours has to find the next opening after a close, so it throws when there is none. The
// other four step by calendar days and simply add nothing.
TEST(MarketTimeSequences, NoTradingDayAtAll) {
  const auto closed = [](const Time&) { return true; };
  const Time from = NYAt(2016, 7, 18, 9, 30);
  const Time to = NYAt(2016, 7, 29, 16, 0);
  try {
    (void)MarketHours(from, to, util::NYSEOpen(), util::NYSEClose(), closed);
    // Reached only when the call returns normally; without this line a missing exception would go
    // unnoticed.
    ADD_FAILURE() << "expected an Error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Have exhausted day window looking for next market open.");
  }
  const Sequence daily[] = {MarketHourQuarters, MarketDayCloses, MarketDayAlternateCloses,
                            MarketDayMondayCloses};
  for (const Sequence& s : daily) {
    EXPECT_TRUE(s(from, to, util::NYSEOpen(), util::NYSEClose(), closed).empty());
  }
}

TEST(MarketTimeSequences, HourlyStepsAlwaysEnd) {
  // A market open around the clock: the hourly cursor walks through 01:00 twice on 6 November.
  const Time open = D::Time(0, 0, 0, 0, D::Eastern());
  // Opening at 00:00 and closing at 23:00 gives 24 instants per trading day.
  const Time close = D::Time(23, 0, 0, 0, D::Eastern());
  const std::vector<Time> sunday =
      MarketHours(NYAt(2016, 11, 6, 0, 0), NYAt(2016, 11, 6, 12, 0), open, close, {});
  // No provider is given, so it is the weekday check alone that removes this Sunday.
  EXPECT_TRUE(sunday.empty());
  const std::vector<Time> weekend =
      MarketHours(NYAt(2016, 11, 4, 0, 0), NYAt(2016, 11, 7, 0, 0), open, close, {});
  ASSERT_EQ(weekend.size(), 48u);  // Friday and Monday, 00:00 to 23:00
  // Index 24 is the first instant of the second trading day. Its -05:00 offset shows that midnight
  // was taken after Sunday's clock change and not by adding fixed 24-hour steps to Friday.
  EXPECT_EQ(weekend[24].String(), "2016-11-07T00:00:00-05:00");

  // Clocks the wrong way round: the cursor lands on an opening after each day's close.
  EXPECT_TRUE(MarketHours(NYAt(2016, 7, 18, 0, 0), NYAt(2016, 7, 22, 0, 0), util::NYSEClose(),
                          util::NYSEOpen(), D::IsNYSEHoliday)
                  .empty());
}

TEST(MarketTimeSequences, ValuesCarryTheClocksZone) {
  const absl::TimeZone tokyo = LoadZone("Asia/Tokyo");
  const absl::TimeZone utc = absl::UTCTimeZone();
  // Tuesday 2016-07-19 21:00 to Wednesday 2016-07-20 20:00 in Tokyo: Tuesday and Wednesday morning
  // in New York.
  const Time from = Time::Date(2016, 7, 19, 21, 0, 0, 0, tokyo);
  const Time to = Time::Date(2016, 7, 20, 20, 0, 0, 0, tokyo);
  const std::vector<Time> days =
      MarketDayCloses(from, to, util::NYSEOpen(), util::NYSEClose(), D::IsNYSEHoliday);
  // New York is 13 hours behind Tokyo in July, so the span runs from 08:00 on the 19th to 07:00 on
  // the 20th. Both ends fall before an opening, yet both days count in full.
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].String(), "2016-07-19T12:00:00-04:00");
  EXPECT_EQ(days[1].String(), "2016-07-20T12:00:00-04:00");

  // UTC clocks: the cursor's days are UTC days, the closes UTC instants.
  const std::vector<Time> mondays =
      MarketDayMondayCloses(from, NYAt(2016, 8, 2, 12, 0), D::Time(14, 30, 0, 0, utc),
                            D::Time(21, 0, 0, 0, utc), D::IsNYSEHoliday);
  EXPECT_THAT(Labels(mondays), ElementsAreArray({"07-19 21:00", "07-25 21:00", "08-01 21:00"}));
  // The labels would read the same in another zone with these clock times, so the zone is compared
  // separately.
  EXPECT_EQ(mondays[0].Zone(), utc);
}

TEST(MarketTimeSequences, FiftyYearsAgreeWithTheMarketSeconds) {
  const Time from = NYAt(1970, 1, 2, 9, 30);
  const Time to = NYAt(2019, 12, 31, 16, 0);
  const std::vector<Time> days =
      MarketDayCloses(from, to, util::NYSEOpen(), util::NYSEClose(), D::IsNYSEHoliday);
  // A session from 09:30 to 16:00 lasts 6.5 × 3600 = 23400 seconds. The span starts at an opening
  // and ends at a close, so the total must be a whole number of sessions.
  EXPECT_EQ(static_cast<std::int64_t>(days.size()) * 23400,
            D::CalculateMarketSecondsBetween(from, to, util::NYSEOpen(), util::NYSEClose(),
                                             D::IsNYSEHoliday));
  // Eight instants per trading day, as in kHours.
  EXPECT_EQ(MarketHours(from, to, util::NYSEOpen(), util::NYSEClose(), D::IsNYSEHoliday).size(),
            days.size() * 8);
}

}  // namespace
}  // namespace tickmark::seq
