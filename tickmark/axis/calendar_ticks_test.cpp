/*
 * Checks the labels, sublabels and spacing of calendar ticks on continuous and market-hours
 * ranges. Expected texts are written out for chosen axis lengths, while the loops over backends
 * and lengths also check properties that must hold whichever unit wins: ticks stay in the range or
 * session and labels do not overlap. Ticks are reduced to short strings for comparison, so a wrong
 * unit, a missing boundary or a misplaced sublabel shows up as a differing list.
 */
#include "tickmark/axis/calendar_ticks.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tickmark/axis/market_calendar_ticks.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/error.hpp"
#include "tickmark/testing/tick_layout_test.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/nyse_calendar.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

namespace D = util::Date;
using ::testing::ElementsAreArray;

// "label" or "label/sublabel" per tick.
std::vector<std::string> Texts(const std::vector<Tick>& ticks) {
  std::vector<std::string> out;
  // A tick without a sublabel gives no slash, so the expected lists also pin where the date or
  // year must be absent.
  for (const auto& t : ticks)
    out.push_back(t.Sublabel.empty() ? t.Label : t.Label + "/" + t.Sublabel);
  return out;
}

// Whole seconds are multiples of 512 nanoseconds, so despite the size of these values (about
// 1.7e18 in 2024) the bounds are exact doubles. Ticks that fall right on either end therefore
// count as inside.
ContinuousRange TimeRange(const Time& from, absl::Duration span, int domain) {
  return ContinuousRange(
      {.Min = util::ToFloat64(from), .Max = util::ToFloat64(from.Add(span)), .Domain = domain});
}

TEST(GenerateCalendarTicks, SpansGetTheirUnitsOnEveryAxisLength) {
  struct Case {
    const char* name;
    absl::Duration span;
    std::vector<std::string> want;  // on 1000 pixels
  };
  // The lists follow from the spacing on 1000 pixels. 90 seconds give 10-second ticks 111 pixels
  // apart, where 5 seconds would leave 56, too few for these labels; both ends are boundaries and
  // get a tick. 30 years give every second year, 67 pixels apart, and begin at 2026 because 2025
  // is not divisible by 2.
  const Case cases[] = {
      {"90 seconds",
       absl::Seconds(90),
       {"09:30:00/Mar 14", "09:30:10", "09:30:20", "09:30:30", "09:30:40", "09:30:50", "09:31:00",
        "09:31:10", "09:31:20", "09:31:30"}},
      {"6 hours",
       absl::Hours(6),
       {"09:30/Mar 14", "10:00", "10:30", "11:00", "11:30", "12:00", "12:30", "13:00", "13:30",
        "14:00", "14:30", "15:00", "15:30"}},
      {"3 days",
       absl::Hours(72),
       {"12:00/Mar 14", "18:00", "00:00/Mar 15", "06:00", "12:00", "18:00", "00:00/Mar 16", "06:00",
        "12:00", "18:00", "00:00/Mar 17", "06:00"}},
      {"5 weeks", absl::Hours(24 * 35), {"Mar 18/2024", "Mar 25", "Apr 1", "Apr 8", "Apr 15"}},
      {"14 months",
       absl::Hours(24 * 426),
       {"Apr/2024", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Jan/2025", "Feb",
        "Mar", "Apr", "May"}},
      {"30 years",
       absl::Hours(24 * 10958),
       {"2026", "2028", "2030", "2032", "2034", "2036", "2038", "2040", "2042", "2044", "2046",
        "2048", "2050", "2052", "2054"}},
  };
  const absl::TimeZone utc = absl::UTCTimeZone();
  // A Thursday in mid-month and mid-morning, so the longer spans must move forward to their first
  // boundary: 12:00 for 6-hour ticks, Monday Mar 18 for weeks, Apr 1 for months.
  const Time from = Time::Date(2024, 3, 14, 9, 30, 0, 0, utc);
  for (const auto& [backend, provider] : testing::Backends()) {
    const auto r = testing::AxisRenderer(provider);
    for (const Case& c : cases) {
      const ContinuousRange pinned = TimeRange(from, c.span, 1000);
      EXPECT_THAT(Texts(GenerateCalendarTicks(*r, pinned, testing::AxisTextStyle(), {}, utc)),
                  ElementsAreArray(c.want))
          << backend << " " << c.name;
      // Other lengths may choose another unit or the continuous fallback, so these checks name no
      // labels and ask for what either result must satisfy.
      for (const int domain : {100, 300, 1000, 4000}) {
        const ContinuousRange ra = TimeRange(from, c.span, domain);
        const auto ticks = GenerateCalendarTicks(*r, ra, testing::AxisTextStyle(), {}, utc);
        const std::string context = backend + " " + c.name + " on " + std::to_string(domain);
        EXPECT_GE(ticks.size(), 2u) << context;
        for (const Tick& t : ticks) {
          EXPECT_GE(t.Value, ra.Min) << context;
          EXPECT_LE(t.Value, ra.Max) << context;
        }
        testing::ExpectNoOverlap(*r, ra, ticks, false, context);
      }
    }
  }
}

TEST(GenerateCalendarTicks, BoundariesAndLabelsFollowTheZone) {
  const auto r = testing::AxisRenderer(PNG);
  // 6 hours from 13:00 UTC: New York is 4 hours behind in March 2024.
  const Time from = Time::Date(2024, 3, 14, 13, 0, 0, 0, absl::UTCTimeZone());
  // On 300 pixels hourly ticks would be 50 pixels apart and two-hourly ones are 100, so the even
  // hours win. The window reads 09:00 to 15:00 in New York and 13:00 to 19:00 in UTC; 10:00 there
  // and 14:00 here are the same instant.
  const ContinuousRange ra = TimeRange(from, absl::Hours(6), 300);
  EXPECT_THAT(Texts(GenerateCalendarTicks(*r, ra, testing::AxisTextStyle(), {},
                                          LoadZone("America/New_York"))),
              ElementsAreArray({"10:00/Mar 14", "12:00", "14:00"}));
  EXPECT_THAT(
      Texts(GenerateCalendarTicks(*r, ra, testing::AxisTextStyle(), {}, absl::UTCTimeZone())),
      ElementsAreArray({"14:00/Mar 14", "16:00", "18:00"}));
  // A caller's formatter labels every tick, handed the time in the zone, without sublabels.
  const auto custom = GenerateCalendarTicks(
      *r, ra, testing::AxisTextStyle(),
      [](const FormatValue& v) { return TimeValueFormatterWithFormat(v, "%H:%M %Z"); },
      absl::UTCTimeZone());
  // %Z prints the zone of the Time handed over, which shows that the conversion happened before
  // the formatter ran.
  EXPECT_THAT(Texts(custom), ElementsAreArray({"14:00 UTC", "16:00 UTC", "18:00 UTC"}));
}

TEST(GenerateMarketCalendarTicks, TicksOnlyOnTradingDaysAndSessions) {
  struct Case {
    const char* name;
    int fromMonth, fromDay, toMonth, toDay;
    std::vector<std::string> want;  // on 1000 pixels
  };
  // One day runs from 09:30 to 16:00, so half-hour ticks are about 77 pixels apart; the list ends
  // at 15:30 because the close gets no tick. In the two-week case the year stands on the first
  // tick alone: Jul 1 changes the month, not the year, and so has no sublabel.
  const Case cases[] = {
      {"one day",
       7,
       18,
       7,
       18,
       {"09:30/Jul 18", "10:00", "10:30", "11:00", "11:30", "12:00", "12:30", "13:00", "13:30",
        "14:00", "14:30", "15:00", "15:30"}},
      // 2016-07-04 is a holiday.
      {"two weeks with a holiday",
       6,
       27,
       7,
       8,
       {"Jun 27/2016", "Jun 28", "Jun 29", "Jun 30", "Jul 1", "Jul 5", "Jul 6", "Jul 7", "Jul 8"}},
      // 2016-05-30 (Memorial Day) and 2016-07-04 are holidays: those weeks start a day late.
      {"three months",
       5,
       2,
       7,
       29,
       {"May 2/2016", "May 9", "May 16", "May 23", "May 31", "Jun 6", "Jun 13", "Jun 20", "Jun 27",
        "Jul 5", "Jul 11", "Jul 18", "Jul 25"}},
  };
  const absl::TimeZone ny = D::Eastern();
  for (const auto& [backend, provider] : testing::Backends()) {
    const auto r = testing::AxisRenderer(provider);
    for (const Case& c : cases) {
      for (const int domain : {100, 300, 1000, 4000}) {
        const std::string context = backend + " " + c.name + " on " + std::to_string(domain);
        // Runs from the open of the first day to the close of the last, with the holiday and
        // early-close providers left at their defaults.
        MarketHoursRange ra(
            {.Min = D::On(util::NYSEOpen(), D::Date(2016, c.fromMonth, c.fromDay, ny)),
             .Max = D::On(util::NYSEClose(), D::Date(2016, c.toMonth, c.toDay, ny)),
             .Domain = domain});
        const auto ticks = GenerateMarketCalendarTicks(*r, ra, testing::AxisTextStyle(), {}, ny);
        if (domain == 1000) {
          EXPECT_THAT(Texts(ticks), ElementsAreArray(c.want)) << context;
        }
        for (const Tick& t : ticks) {
          // Read back in New York time, since the weekday, holiday and session checks below depend
          // on the local date and clock.
          const Time at = util::FromFloat64(t.Value).In(ny);
          EXPECT_FALSE(D::IsWeekendDay(at.Weekday()) || D::IsNYSEHoliday(at))
              << context << ": " << at.String();
          // Short axes fall back to the range's own ticks, which may sit at a close.
          EXPECT_FALSE(at < D::On(util::NYSEOpen(), at) || at > D::On(util::NYSEClose(), at))
              << context << ": " << at.String() << " lies outside the session";
        }
        testing::ExpectNoOverlap(*r, ra, ticks, false, context);
      }
    }
  }
}

// Thanksgiving week 2024: Thursday is a holiday and Friday closes at 13:00. Intraday ticks stop
// at the early close; before, a 14:00 tick on Friday took the place of Monday's open.
TEST(GenerateMarketCalendarTicks, StopAtEarlyCloses) {
  namespace C = util::NYSECalendar;
  struct Case {
    int domain;
    std::vector<std::string> friday;  // the ticks on the early-close day
  };
  // Wider axes get finer units on the short Friday: a single day tick, then two ticks, then half
  // hours. The last is 12:30 because the session ends at 13:00 and the close itself is excluded.
  const Case cases[] = {
      {1000, {"Nov 29"}},
      {2000, {"09:30/Nov 29", "12:00"}},
      {4000, {"09:30/Nov 29", "10:00", "10:30", "11:00", "11:30", "12:00", "12:30"}},
  };
  const absl::TimeZone ny = D::Eastern();
  for (const auto& [backend, provider] : testing::Backends()) {
    const auto r = testing::AxisRenderer(provider);
    for (const Case& c : cases) {
      const std::string context = backend + " on " + std::to_string(c.domain);
      // Both providers are needed: one removes Thursday, the other ends Friday early.
      MarketHoursRange ra({.Min = D::On(util::NYSEOpen(), D::Date(2024, 11, 25, ny)),
                           .Max = D::On(util::NYSEClose(), D::Date(2024, 12, 2, ny)),
                           .HolidayProvider = C::IsHoliday,
                           .Domain = c.domain,
                           .EarlyCloseProvider = C::EarlyClose});
      const auto ticks = GenerateMarketCalendarTicks(*r, ra, testing::AxisTextStyle(), {}, ny);
      std::vector<Tick> friday;
      // Starts below zero so that a first tick at pixel 0 passes the strict comparison.
      int previousX = -1;
      for (const Tick& t : ticks) {
        const Time at = util::FromFloat64(t.Value).In(ny);
        // On days without an early close the optional is empty and the usual close applies.
        const Time close = D::On(C::EarlyClose(at).value_or(util::NYSEClose()), at);
        EXPECT_TRUE(at >= D::On(util::NYSEOpen(), at) && at < close)
            << context << ": " << at.String() << " lies outside the session";
        const int x = ra.Translate(t.Value);
        // Positions must grow strictly: a time after the early close could land on the pixel of
        // the next open, which a check of labels alone might not reveal.
        EXPECT_GT(x, previousX) << context << ": " << at.String() << " shares a place";
        previousX = x;
        // The range runs from Nov 25 to Dec 2, so day 29 can be no other date than the Friday.
        if (at.Day() == 29) friday.push_back(t);
      }
      EXPECT_THAT(Texts(friday), ElementsAreArray(c.friday)) << context;
      testing::ExpectNoOverlap(*r, ra, ticks, false, context);
    }
  }
}

TEST(GenerateMarketCalendarTicks, FallsBackToTheRangesOwnTicks) {
  const auto r = testing::AxisRenderer(PNG);
  const absl::TimeZone ny = D::Eastern();
  // A weekend alone holds no session: the range's own ticks (none) stand.
  MarketHoursRange ra(
      {.Min = D::Date(2016, 7, 16, ny), .Max = D::Date(2016, 7, 17, ny), .Domain = 500});
  // Compared with what the range itself returns for the same renderer and style, not with a fixed
  // list, so the test follows the range if its own ticks change.
  EXPECT_EQ(Texts(GenerateMarketCalendarTicks(*r, ra, testing::AxisTextStyle(), {}, ny)),
            Texts(ra.GetTicks(*r, testing::AxisTextStyle(), {})));
}

}  // namespace
}  // namespace tickmark
