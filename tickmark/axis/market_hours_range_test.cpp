#include "tickmark/axis/market_hours_range.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "absl/strings/str_format.h"
#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"
#include "tickmark/testing/scoped_tz_test.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/nyse_calendar.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

namespace D = util::Date;
using ::testing::ElementsAre;
using ::testing::SizeIs;

Time NY(int y, int mo, int d, int h, int mi, int s = 0, int ns = 0) {
  return Time::Date(y, mo, d, h, mi, s, ns, D::Eastern());
}
double F(const Time& t) {
  return util::ToFloat64(t);
}

// Monday 2016-07-18 09:30 to Friday 2016-07-22 16:00 New York: five sessions, 117000 seconds.
MarketHoursRange Week(int domain) {
  return MarketHoursRange(
      {.Min = NY(2016, 7, 18, 9, 30), .Max = NY(2016, 7, 22, 16, 0), .Domain = domain});
}

// What Translate must give, straight from the day walk.
int Expected(const MarketHoursRange& r, const Time& t) {
  const auto seconds = [&](const Time& to) {
    return D::CalculateMarketSecondsBetween(r.Min, to, r.GetMarketOpen(), r.GetMarketClose(),
                                            r.GetHolidayProvider(), r.EarlyCloseProvider);
  };
  const std::int64_t total = seconds(r.GetEffectiveMax());
  if (total == 0) return 0;
  const int offset =
      util::TruncInt(static_cast<double>(seconds(t)) / static_cast<double>(total) * r.Domain);
  return r.Descending ? r.Domain - offset : offset;
}

std::vector<std::string> Labels(const std::vector<Tick>& ticks) {
  std::vector<std::string> out;
  for (const auto& t : ticks)
    out.push_back(t.Label);
  return out;
}

TEST(MarketHoursRange, TranslatesMarketSecondsOntoTheDomain) {
  struct Case {
    const char* name;
    Time at;
    int ascending;
  };
  const Case cases[] = {
      {"min", NY(2016, 7, 18, 9, 30), 0},
      {"monday 12:45 (11700 of 117000 s)", NY(2016, 7, 18, 12, 45), 100},
      {"tuesday 18:00, after the close", NY(2016, 7, 19, 18, 0), 400},
      {"wednesday open", NY(2016, 7, 20, 9, 30), 400},
      {"max", NY(2016, 7, 22, 16, 0), 1000},
      {"saturday after max", NY(2016, 7, 23, 12, 0), 1000},
      {"next monday 12:45", NY(2016, 7, 25, 12, 45), 1100},
      {"friday before min, 12:45", NY(2016, 7, 15, 12, 45), -100},
  };
  MarketHoursRange range = Week(1000);
  for (const auto& c : cases) {
    range.Descending = false;
    EXPECT_EQ(range.Translate(F(c.at)), c.ascending) << c.name;
    range.Descending = true;
    EXPECT_EQ(range.Translate(F(c.at)), 1000 - c.ascending) << c.name;
  }
}

TEST(MarketHoursRange, TranslateMatchesTheDayWalkInsideAndOutsideTheRange) {
  // Whole seconds and fractions of a second, before, inside and after each range (whose bounds are
  // whole seconds), across weekends, the 2016-07-04 holiday and the daylight-saving change of
  // 2016-11-06.
  struct Case {
    const char* name;
    MarketHoursRange range;
  };
  const Case cases[] = {
      {"week", Week(1000)},
      {"mid-session bounds, descending", MarketHoursRange({.Min = NY(2016, 6, 29, 11, 17, 23),
                                                           .Max = NY(2016, 11, 9, 13, 5, 7),
                                                           .Descending = true,
                                                           .Domain = 777})},
      {"max before min",
       MarketHoursRange(
           {.Min = NY(2016, 11, 9, 13, 5, 7), .Max = NY(2016, 6, 29, 11, 17, 23), .Domain = 900})},
  };
  for (const auto& c : cases) {
    std::mt19937_64 rng(11);
    const std::int64_t lo = NY(2016, 5, 1, 0, 0).UnixNanos();
    const std::int64_t hi = NY(2017, 2, 1, 0, 0).UnixNanos();
    std::uniform_int_distribution<std::int64_t> pick(lo / 1'000'000'000, hi / 1'000'000'000);
    std::uniform_int_distribution<std::int64_t> fraction(1, 999'999'999);
    for (int i = 0; i < 800; ++i) {
      std::int64_t nanos = pick(rng) * 1'000'000'000;
      if (i % 2 == 1) nanos += fraction(rng);
      const Time t = Time::FromUnixNanos(nanos, absl::UTCTimeZone());
      ASSERT_EQ(c.range.Translate(F(t)), Expected(c.range, t)) << c.name << " at " << t.String();
    }
  }
}

TEST(MarketHoursRange, RangeWithoutMarketSecondsTranslatesToZero) {
  struct Case {
    const char* name;
    Time min, max;
  };
  const Case cases[] = {
      {"min equals max", NY(2016, 7, 19, 11, 0), NY(2016, 7, 19, 11, 0)},
      {"a weekend", NY(2016, 7, 23, 9, 0), NY(2016, 7, 24, 18, 0)},
      {"a night", NY(2016, 7, 19, 17, 0), NY(2016, 7, 20, 9, 0)},
  };
  for (const auto& c : cases) {
    for (const bool descending : {false, true}) {
      const MarketHoursRange range(
          {.Min = c.min, .Max = c.max, .Descending = descending, .Domain = 500});
      for (const Time& t : {c.min, NY(2016, 7, 20, 12, 0), NY(2016, 8, 1, 12, 0)}) {
        EXPECT_EQ(range.Translate(F(t)), 0) << c.name << " descending " << descending;
      }
    }
  }
}

TEST(MarketHoursRange, DeltaBoundsAndStringUseTheWallClock) {
  MarketHoursRange range = Week(1024);
  // The wall-clock span: 4 days 6.5 hours, not market seconds.
  EXPECT_EQ(range.GetDelta(), (4 * 24 + 6.5) * 3600 * 1e9);
  EXPECT_EQ(range.GetMin(), F(range.Min));
  EXPECT_EQ(range.GetMax(), F(range.Max));
  EXPECT_EQ(range.String(),
            "MarketHoursRange [2016-07-18T09:30:00-04:00, 2016-07-22T16:00:00-04:00] => 1024");
  range.Min = range.Min.In(absl::UTCTimeZone());
  EXPECT_EQ(range.String(),
            "MarketHoursRange [2016-07-18T13:30:00+00:00, 2016-07-22T16:00:00-04:00] => 1024");

  MarketHoursRange tuesday({.Min = NY(2016, 7, 19, 9, 30), .Max = NY(2016, 7, 22, 16, 0)});
  EXPECT_EQ(tuesday.GetDelta(), (3 * 24 + 6.5) * 3600 * 1e9);

  EXPECT_TRUE(MarketHoursRange().IsZero());
  EXPECT_FALSE(MarketHoursRange({.Max = NY(2016, 7, 22, 16, 0)}).IsZero());
}

TEST(MarketHoursRange, GettersFallBackToTheExchangeDefaults) {
  MarketHoursRange range = Week(100);
  EXPECT_EQ(range.GetMarketOpen(), util::NYSEOpen());
  EXPECT_EQ(range.GetMarketClose(), util::NYSEClose());
  EXPECT_EQ(range.GetTimezone(), D::Eastern());
  const auto holidays = range.GetHolidayProvider();
  EXPECT_TRUE(holidays(NY(2016, 7, 4, 12, 0)));
  EXPECT_FALSE(holidays(NY(2016, 7, 5, 12, 0)));

  // The effective maximum reads the MarketClose field: unset, Max stays as it is.
  range.Max = NY(2016, 7, 22, 11, 0);
  EXPECT_EQ(range.GetEffectiveMax(), range.Max);
  range.MarketClose = util::NYSEClose();
  EXPECT_EQ(range.GetEffectiveMax(), NY(2016, 7, 22, 16, 0));
  range.Max = NY(2016, 7, 22, 17, 0);
  EXPECT_EQ(range.GetEffectiveMax(), range.Max);

  const absl::TimeZone tokyo = LoadZone("Asia/Tokyo");
  range.MarketOpen = D::Time(9, 0, 0, 0, tokyo);
  EXPECT_EQ(range.GetMarketOpen(), range.MarketOpen);
  EXPECT_EQ(range.GetTimezone(), tokyo);
  range.HolidayProvider = [](const Time&) { return false; };
  EXPECT_FALSE(range.GetHolidayProvider()(NY(2016, 7, 4, 12, 0)));
}

TEST(MarketHoursRange, TimesInOtherZonesAndProcessZonesTranslateAlike) {
  const MarketHoursRange reference = Week(1000);
  const double wednesday = F(NY(2016, 7, 20, 12, 0));
  const int expected = reference.Translate(wednesday);
  for (const char* zone : {"UTC", "Asia/Tokyo", "Asia/Kolkata", "Europe/Berlin"}) {
    const absl::TimeZone z = LoadZone(zone);
    const MarketHoursRange range(
        {.Min = reference.Min.In(z), .Max = reference.Max.In(z), .Domain = 1000});
    EXPECT_EQ(range.Translate(wednesday), expected) << zone;

    // The process's zone changes neither the setters (they store New York times) nor Translate.
    const testing::ScopedTZ tz(zone);
    MarketHoursRange filled;
    filled.SetDomain(1000);
    filled.SetMin(F(reference.Min));
    filled.SetMax(F(reference.Max));
    EXPECT_EQ(filled.String(),
              "MarketHoursRange [2016-07-18T09:30:00-04:00, 2016-07-22T16:00:00-04:00] => 1000")
        << zone;
    EXPECT_EQ(filled.Translate(wednesday), expected) << zone;
  }
}

TEST(MarketHoursRange, ClocksInAnotherZoneCountThatExchangesSessions) {
  // 08:00 to 16:30 London, no holidays: 30600 seconds a weekday, whatever New York says.
  const absl::TimeZone london = LoadZone("Europe/London");
  const auto at = [&](int d, int h, int mi) { return Time::Date(2016, 7, d, h, mi, 0, 0, london); };
  const MarketHoursRange range({.Min = at(18, 8, 0),
                                .Max = at(22, 16, 30),
                                .MarketOpen = D::Time(8, 0, 0, 0, london),
                                .MarketClose = D::Time(16, 30, 0, 0, london),
                                .HolidayProvider = [](const Time&) { return false; },
                                .Domain = 1000});
  EXPECT_EQ(range.Translate(F(at(20, 8, 0))), 400);
  EXPECT_EQ(range.Translate(F(at(18, 16, 30))), 200);
  EXPECT_EQ(range.Translate(F(at(22, 16, 30))), 1000);
  EXPECT_EQ(range.GetTimezone(), london);
}

TEST(MarketHoursRange, EarlyClosesShortenTheirSessionsWhenAsked) {
  // Thanksgiving week 2024: four sessions, Friday's ending at 13:00.
  MarketHoursRange range({.Min = NY(2024, 11, 25, 9, 30),
                          .Max = NY(2024, 11, 29, 16, 0),
                          .HolidayProvider = util::NYSECalendar::IsHoliday,
                          .Domain = 1000});
  struct Case {
    const char* name;
    Time at;
    int regular, shortened;
  };
  const Case cases[] = {
      {"wednesday close (70200 s)", NY(2024, 11, 27, 16, 0), 750, 847},
      {"friday 13:00", NY(2024, 11, 29, 13, 0), 884, 1000},
      {"friday 14:30", NY(2024, 11, 29, 14, 30), 942, 1000},
      {"max", NY(2024, 11, 29, 16, 0), 1000, 1000},
      {"next monday 12:45", NY(2024, 12, 2, 12, 45), 1125, 1141},
  };
  for (const Case& c : cases) {
    range.EarlyCloseProvider = {};
    EXPECT_EQ(range.Translate(F(c.at)), c.regular) << c.name;
    range.EarlyCloseProvider = util::NYSECalendar::EarlyClose;
    EXPECT_EQ(range.Translate(F(c.at)), c.shortened) << c.name;
    EXPECT_EQ(range.Translate(F(c.at)), Expected(range, c.at)) << c.name;
  }
}

TEST(MarketHoursRange, FollowsChangesToItsFields) {
  // Translate caches per fields; every change must show as in a fresh range.
  MarketHoursRange range = Week(1000);
  const double wednesdayNoon = F(NY(2016, 7, 20, 12, 0));
  ASSERT_EQ(range.Translate(wednesdayNoon), 476);  // 55800 of 117000 seconds
  struct Case {
    const char* name;
    void (*change)(MarketHoursRange&);
  };
  const Case cases[] = {
      {"min", [](MarketHoursRange& r) { r.Min = NY(2016, 7, 19, 9, 30); }},
      {"max", [](MarketHoursRange& r) { r.Max = NY(2016, 7, 29, 16, 0); }},
      {"open", [](MarketHoursRange& r) { r.MarketOpen = D::Time(10, 0, 0, 0, D::Eastern()); }},
      {"close", [](MarketHoursRange& r) { r.MarketClose = D::Time(15, 0, 0, 0, D::Eastern()); }},
      {"provider",
       [](MarketHoursRange& r) {
         r.HolidayProvider = [](const Time& t) { return t.Day() == 19; };
       }},
      {"early closes",
       [](MarketHoursRange& r) {
         r.EarlyCloseProvider = [](const Time&) -> std::optional<Time> {
           return D::Time(13, 0, 0, 0, D::Eastern());
         };
       }},
      {"domain", [](MarketHoursRange& r) { r.SetDomain(600); }},
      {"set min", [](MarketHoursRange& r) { r.SetMin(F(NY(2016, 7, 11, 9, 30))); }},
  };
  for (const auto& c : cases) {
    c.change(range);
    const MarketHoursRange fresh(static_cast<const MarketHoursRange::Fields&>(range));
    EXPECT_EQ(range.Translate(wednesdayNoon), fresh.Translate(wednesdayNoon)) << c.name;
    EXPECT_EQ(range.Translate(wednesdayNoon), Expected(range, NY(2016, 7, 20, 12, 0))) << c.name;
  }
}

TEST(MarketHoursRange, HolidayEveryDayThrowsTheCalendarError) {
  MarketHoursRange range = Week(1000);
  range.HolidayProvider = [](const Time&) { return true; };
  testing::FakeRenderer r;
  for (const bool ticks : {false, true}) {
    try {
      if (ticks) {
        (void)range.GetTicks(r, Style{}, {});
      } else {
        (void)range.Translate(F(NY(2016, 7, 20, 12, 0)));
      }
      ADD_FAILURE() << "no error, ticks " << ticks;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "Have exhausted day window looking for next market open.");
    }
  }
}

TEST(MarketHoursRange, LongClosuresFailOnlyWhereTheDayWalkFails) {
  // Closed for more than a year up to 2016-06-12 and from 2016-08-01: longer than the
  // calendar's searches cross, so indexes reaching over them give up. Every value must still
  // translate exactly where the day walk from Min works, and throw its Error where it does not,
  // before and after the indexes have grown towards the closures.
  MarketHoursRange range = Week(1000);
  range.HolidayProvider = [](const Time& t) {
    const auto day = absl::ToCivilDay(t.Instant(), D::Eastern());
    return (day >= absl::CivilDay(2015, 6, 1) && day <= absl::CivilDay(2016, 6, 12)) ||
           (day >= absl::CivilDay(2016, 8, 1) && day <= absl::CivilDay(2017, 8, 14));
  };
  const Time values[] = {
      NY(2016, 7, 20, 12, 0), NY(2016, 7, 13, 11, 0), NY(2016, 6, 20, 11, 0), NY(2016, 6, 7, 11, 0),
      NY(2016, 5, 20, 11, 0), NY(2016, 6, 28, 15, 0), NY(2016, 7, 27, 11, 0), NY(2016, 8, 3, 11, 0),
      NY(2016, 8, 22, 11, 0), NY(2016, 7, 29, 15, 0),
  };
  int failures = 0;
  for (int round = 0; round < 2; ++round) {
    for (const Time& t : values) {
      std::optional<int> expected;
      std::string error;
      try {
        expected = Expected(range, t);
      } catch (const Error& e) {
        error = e.what();
        ++failures;
      }
      try {
        const int got = range.Translate(F(t));
        EXPECT_EQ(std::optional<int>(got), expected) << t.String() << " round " << round;
      } catch (const Error& e) {
        EXPECT_EQ(e.what(), error) << t.String() << " round " << round;
      }
    }
  }
  EXPECT_GT(failures, 0);  // the table reaches into the closures
  EXPECT_LT(failures, 2 * static_cast<int>(std::size(values)));
}

TEST(MarketHoursRange, GetTicksTakesTheDensestSequenceThatFits) {
  // Labels "2016-07-18" measure 70 pixels; neighbours are 20 apart.
  struct Case {
    int domain;
    std::size_t count;
    const char* first;  // RFC 3339 of the first tick
    const char* last;
  };
  const Case cases[] = {
      {3580, 40, "2016-07-18T09:30:00-04:00", "2016-07-22T16:00:00-04:00"},  // 40*70 + 39*20
      {3579, 20, "2016-07-18T09:30:00-04:00", "2016-07-22T16:00:00-04:00"},
      {1780, 20, "2016-07-18T09:30:00-04:00", "2016-07-22T16:00:00-04:00"},
      {1779, 5, "2016-07-18T12:00:00-04:00", "2016-07-22T12:00:00-04:00"},
      {430, 5, "2016-07-18T12:00:00-04:00", "2016-07-22T12:00:00-04:00"},
      {429, 3, "2016-07-18T16:00:00-04:00", "2016-07-22T16:00:00-04:00"},
      {250, 3, "2016-07-18T16:00:00-04:00", "2016-07-22T16:00:00-04:00"},
      {249, 1, "2016-07-18T16:00:00-04:00", "2016-07-18T16:00:00-04:00"},
      {70, 1, "2016-07-18T16:00:00-04:00", "2016-07-18T16:00:00-04:00"},
      // Nothing fits: the two ends of the continuous ticks.
      {69, 2, "2016-07-18T09:30:00-04:00", "2016-07-22T16:00:00-04:00"},
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    const MarketHoursRange range = Week(c.domain);
    const auto ticks = range.GetTicks(r, Style{.FontSize = 12}, {});
    ASSERT_THAT(ticks, SizeIs(c.count)) << c.domain;
    const auto at = [](const Tick& t) {
      return Time::FromUnixNanos(util::TruncInt64(t.Value), D::Eastern()).String();
    };
    EXPECT_EQ(at(ticks.front()), c.first) << c.domain;
    EXPECT_EQ(at(ticks.back()), c.last) << c.domain;
    EXPECT_EQ(ticks.front().Label, "2016-07-18") << c.domain;
    EXPECT_EQ(r.State.FontSize, 12) << c.domain;  // the label style stays written
  }
}

TEST(MarketHoursRange, GetTicksHandsTheFormatterTimes) {
  // A formatter that only knows times works for the market sequences and the continuous fallback,
  // and labels in the range's zone whatever the process's zone.
  const ValueFormatter hours = [](const FormatValue& v) {
    return std::get<Time>(v).Format("%a %H:%M");
  };
  const testing::ScopedTZ tz("Asia/Kolkata");
  testing::FakeRenderer r(/*charWidth=*/1, /*lineHeight=*/10);
  const auto fitting = Week(1200).GetTicks(r, Style{}, hours);  // 40 * 9 + 39 * 20 = 1140
  ASSERT_THAT(fitting, SizeIs(40));
  const auto labels = Labels(fitting);
  EXPECT_THAT(std::vector<std::string>(labels.begin(), labels.begin() + 3),
              ElementsAre("Mon 09:30", "Mon 10:00", "Mon 11:00"));
  const auto fallback = Week(5).GetTicks(r, Style{}, hours);
  EXPECT_THAT(Labels(fallback), ElementsAre("Mon 09:30", "Fri 16:00"));
}

TEST(MarketHoursRange, GetTicksFollowsChangesToItsFields) {
  // GetTicks keeps the instants it built; every change must show as in a fresh range. The labels
  // print the zone each instant carries.
  const ValueFormatter zoned = [](const FormatValue& v) {
    return std::get<Time>(v).Format("%m-%d %H:%M %z");
  };
  const auto closedOn = [](int day) {
    return util::HolidayProvider([day](const Time& t) { return t.In(D::Eastern()).Day() == day; });
  };
  struct Case {
    const char* name;
    std::function<void(MarketHoursRange&)> change;
  };
  const Case cases[] = {
      {"none", [](MarketHoursRange&) {}},
      {"set max", [](MarketHoursRange& r) { r.SetMax(F(NY(2016, 7, 21, 16, 0))); }},
      {"domain", [](MarketHoursRange& r) { r.SetDomain(600); }},
      {"min's zone", [](MarketHoursRange& r) { r.Min = r.Min.In(absl::UTCTimeZone()); }},
      {"max's zone", [](MarketHoursRange& r) { r.Max = r.Max.In(LoadZone("Asia/Tokyo")); }},
      {"close", [](MarketHoursRange& r) { r.MarketClose = D::Time(15, 0, 0, 0, D::Eastern()); }},
      {"rule calendar",
       [](MarketHoursRange& r) { r.HolidayProvider = util::NYSECalendar::IsHoliday; }},
      {"a lambda", [&](MarketHoursRange& r) { r.HolidayProvider = closedOn(19); }},
      {"the lambda with another day",
       [&](MarketHoursRange& r) { r.HolidayProvider = closedOn(20); }},
  };
  MarketHoursRange range = Week(1200);
  for (const auto& c : cases) {
    c.change(range);
    testing::FakeRenderer r(/*charWidth=*/1, /*lineHeight=*/10);
    const MarketHoursRange fresh(static_cast<const MarketHoursRange::Fields&>(range));
    const auto want = Labels(fresh.GetTicks(r, Style{}, zoned));
    ASSERT_FALSE(want.empty()) << c.name;
    EXPECT_EQ(Labels(range.GetTicks(r, Style{}, zoned)), want) << c.name;
    EXPECT_EQ(Labels(range.GetTicks(r, Style{}, zoned)), want) << c.name << ", asked again";
  }
}

TEST(MarketHoursRange, GetTicksOfSpansWithoutTradingDaysIsEmpty) {
  testing::FakeRenderer r;
  const MarketHoursRange weekend(
      {.Min = NY(2016, 7, 23, 9, 0), .Max = NY(2016, 7, 24, 18, 0), .Domain = 800});
  EXPECT_TRUE(weekend.GetTicks(r, Style{}, {}).empty());
  const MarketHoursRange backwards(
      {.Min = NY(2016, 7, 22, 16, 0), .Max = NY(2016, 7, 18, 9, 30), .Domain = 800});
  EXPECT_TRUE(backwards.GetTicks(r, Style{}, {}).empty());
}

TEST(MarketHoursRange, FiftyYearsStayBounded) {
  // The market sequences hold up to 100,000 instants over this span; none may be measured in full.
  MarketHoursRange range(
      {.Min = NY(1990, 1, 2, 9, 30), .Max = NY(2039, 12, 30, 16, 0), .Domain = 1200});
  testing::FakeRenderer r;
  const auto ticks = range.GetTicks(r, Style{}, {});
  EXPECT_LT(r.CallsStartingWith("MeasureText").size(), 1000u);
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_LE(ticks.size(), 1025u);
  EXPECT_EQ(ticks.front().Value, range.GetMin());
  EXPECT_EQ(ticks.back().Value, range.GetMax());
  EXPECT_EQ(ticks.front().Label, "1990-01-02");

  EXPECT_EQ(range.Translate(range.GetMin()), 0);
  EXPECT_EQ(range.Translate(range.GetMax()), 1200);
  const Time mid = NY(2015, 1, 2, 12, 0);
  EXPECT_EQ(range.Translate(F(mid)), Expected(range, mid));
  // Far outside, either way, and the whole backwards span: answered from grown indexes.
  EXPECT_EQ(range.Translate(F(NY(2100, 1, 4, 12, 0))), Expected(range, NY(2100, 1, 4, 12, 0)));
  EXPECT_EQ(range.Translate(F(NY(1900, 1, 4, 12, 0))), Expected(range, NY(1900, 1, 4, 12, 0)));
  std::swap(range.Min, range.Max);
  for (int year = 1990; year < 2040; year += 12) {
    const Time t = NY(year, 3, 3, 12, 0);
    EXPECT_EQ(range.Translate(F(t)), Expected(range, t)) << year;
  }
}

TEST(MarketHoursRange, SpansOverOneHundredFiftyYearsAreErrors) {
  // Ticks and the index walk a range session by session: 150 years is the bound; longer ranges,
  // either way round, fail before walking.
  MarketHoursRange range(
      {.Min = NY(1880, 1, 2, 9, 30), .Max = NY(2029, 12, 31, 16, 0), .Domain = 1000});
  testing::FakeRenderer r;
  EXPECT_EQ(range.Translate(range.GetMax()), 1000);
  EXPECT_GE(range.GetTicks(r, Style{}, {}).size(), 2u);
  const std::string message = "market-hours range spans 58437 days, the limit is 54787 (150 years)";
  range.Min = NY(1870, 1, 2, 9, 30);
  EXPECT_THROW(
      {
        try {
          (void)range.Translate(range.GetMax());
        } catch (const Error& e) {
          EXPECT_EQ(e.what(), message);
          throw;
        }
      },
      Error);
  EXPECT_THROW((void)range.GetTicks(r, Style{}, {}), Error);
  std::swap(range.Min, range.Max);
  EXPECT_THROW((void)range.Translate(range.GetMin()), Error);
}

TEST(MarketHoursRange, FarTimesAreEstimatedWithoutTheCalendar) {
  // A week of 2040 with the default provider, whose table knows no holidays before 2013 or after
  // 2018: beyond the exact span (ten years either side) the weekday estimate is then the day walk
  // itself, and Translate stays exact right across the span's ends.
  MarketHoursRange range({.Min = NY(2040, 7, 16, 9, 30), .Max = NY(2040, 7, 20, 16, 0)});
  range.SetDomain(1000);
  const Time exact[] = {NY(2050, 7, 15, 12, 0),    NY(2050, 7, 25, 15, 59, 59),
                        NY(2065, 1, 3, 10, 17, 5), NY(2030, 7, 22, 12, 0),
                        NY(2030, 7, 10, 9, 30),    NY(2021, 3, 5, 14, 0, 0, 500'000'000)};
  for (const Time& t : exact) {
    EXPECT_EQ(range.Translate(F(t)), Expected(range, t)) << t.String();
  }
}

TEST(MarketHoursRange, FarTimesStayMonotonicAndCallNoProvider) {
  // Holidays on every 13th and early closes on every 20th: the estimate beyond the exact span
  // ignores both, yet offsets never decrease from the far past to the far future, and once an
  // index has grown to either end of the span no further value calls either provider.
  int holidayCalls = 0, earlyCalls = 0;
  MarketHoursRange range(
      {.Min = NY(2016, 7, 18, 9, 30),
       .Max = NY(2016, 8, 26, 16, 0),
       .HolidayProvider =
           [&holidayCalls](const Time& t) {
             ++holidayCalls;
             return t.In(D::Eastern()).Day() == 13;
           },
       .Domain = 900,
       .EarlyCloseProvider = [&earlyCalls](const Time& t) -> std::optional<Time> {
         ++earlyCalls;
         if (t.In(D::Eastern()).Day() != 20) return std::nullopt;
         return D::Time(13, 0, 0, 0, D::Eastern());
       }});
  const double float_min = static_cast<double>(std::numeric_limits<std::int64_t>::min());
  const double float_max = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  const double values[] = {-std::numeric_limits<double>::infinity(),
                           -1e300,
                           float_min,
                           F(NY(1700, 1, 4, 12, 0)),
                           F(NY(1900, 6, 1, 9, 0)),
                           F(NY(2006, 7, 1, 0, 0)),
                           F(NY(2006, 7, 20, 11, 0)),
                           F(NY(2016, 7, 1, 12, 0)),
                           F(NY(2016, 8, 1, 12, 0)),
                           F(NY(2026, 8, 20, 12, 0)),
                           F(NY(2027, 1, 4, 15, 0)),
                           F(NY(2200, 3, 1, 12, 0)),
                           float_max,
                           1e300,
                           std::numeric_limits<double>::infinity()};
  // Both ends first, so that the indexes reach the span's ends before the counts are taken.
  (void)range.Translate(values[0]);
  (void)range.Translate(values[std::size(values) - 1]);
  const int holidaysBefore = holidayCalls, earlyBefore = earlyCalls;
  int previous = std::numeric_limits<int>::min();
  for (const double v : values) {
    const int x = range.Translate(v);
    EXPECT_GE(x, previous) << absl::StrFormat("%.17g", v);
    previous = x;
  }
  EXPECT_EQ(holidayCalls, holidaysBefore);
  EXPECT_EQ(earlyCalls, earlyBefore);
  EXPECT_EQ(range.Translate(F(NY(2016, 8, 1, 12, 0))), Expected(range, NY(2016, 8, 1, 12, 0)));
  EXPECT_EQ(range.Translate(F(NY(2026, 8, 20, 12, 0))), Expected(range, NY(2026, 8, 20, 12, 0)));
  // The indexes hold the span, not the distance to the values: about 21 years of days, a few
  // calls each.
  EXPECT_LT(holidaysBefore, 21 * 366 * 8);
  EXPECT_GT(range.Translate(float_max), 900);
  EXPECT_LT(range.Translate(float_min), 0);
}

TEST(MarketHoursRange, TranslateBatchGivesWhatTranslateGives) {
  // A fresh range each way, so that the batch builds and grows the indexes itself, descending too.
  const double values[] = {F(NY(2016, 7, 20, 12, 0)),
                           std::numeric_limits<double>::quiet_NaN(),
                           F(NY(2016, 7, 15, 12, 45, 0, 250'000'000)),
                           F(NY(2016, 7, 25, 12, 45)),
                           F(NY(1820, 1, 1, 0, 0)),
                           F(NY(2240, 1, 1, 0, 0)),
                           -std::numeric_limits<double>::infinity(),
                           F(NY(2016, 7, 18, 9, 30))};
  for (const bool descending : {false, true}) {
    MarketHoursRange single = Week(1000);
    single.Descending = descending;
    MarketHoursRange batched = single;
    std::vector<int> out(std::size(values), -7);
    batched.TranslateBatch(values, out);
    for (std::size_t i = 0; i < std::size(values); ++i) {
      EXPECT_EQ(out[i], single.Translate(values[i])) << i << " descending " << descending;
    }
  }
}

// Counts the calls of a plain-function holiday provider.
struct CountingCalendar {
  static inline int calls = 0;
  static bool IsHoliday(const Time& t) {
    ++calls;
    return D::IsNYSEHoliday(t);
  }
};

TEST(MarketHoursRange, SetDomainKeepsTheIndexesOnlyForProvidersItCanTellApart) {
  // A plain function is identified by the key: a new domain rebuilds nothing (a render sets it
  // once per panel).
  MarketHoursRange range = Week(1000);
  range.HolidayProvider = CountingCalendar::IsHoliday;
  const double wednesdayNoon = F(NY(2016, 7, 20, 12, 0));
  ASSERT_EQ(range.Translate(wednesdayNoon), 476);
  const int built = CountingCalendar::calls;
  range.SetDomain(500);
  EXPECT_EQ(range.Translate(wednesdayNoon), 238);
  EXPECT_EQ(CountingCalendar::calls, built);
  range.SetMin(F(NY(2016, 7, 19, 9, 30)));  // Min is what the indexes count from
  EXPECT_EQ(range.Translate(wednesdayNoon), Expected(range, NY(2016, 7, 20, 12, 0)));
  EXPECT_GT(CountingCalendar::calls, built);

  // One lambda type with other captures looks the same to the key: SetDomain picks it up.
  const auto closedOn = [](int day) {
    return util::HolidayProvider([day](const Time& t) { return t.In(D::Eastern()).Day() == day; });
  };
  range = Week(1000);
  range.HolidayProvider = closedOn(21);
  ASSERT_EQ(range.Translate(wednesdayNoon), Expected(range, NY(2016, 7, 20, 12, 0)));
  range.HolidayProvider = closedOn(19);
  range.SetDomain(1000);
  EXPECT_EQ(range.Translate(wednesdayNoon), Expected(range, NY(2016, 7, 20, 12, 0)));
  EXPECT_EQ(range.Translate(wednesdayNoon), 346);  // Tuesday closed: 32400 of 93600 s
}

TEST(MarketHoursRange, GetTicksWithTheDefaultFont) {
  // One tick per trading day, at noon, with either back-end measuring the embedded font.
  const MarketHoursRange range({.Min = D::On(util::NYSEOpen(), D::Date(2016, 7, 18, D::Eastern())),
                                .Max = D::On(util::NYSEClose(), D::Date(2016, 7, 22, D::Eastern())),
                                .Domain = 1024});
  const Style defaults{.FontSize = 10, .FontColor = ColorBlack, .Font = GetDefaultFont()};
  for (const auto& [name, provider] :
       {std::pair<const char*, RendererProvider>{"png", PNG}, {"svg", SVG}}) {
    const auto r = provider(1024, 1024);
    const auto ticks = range.GetTicks(*r, defaults, TimeValueFormatter);
    ASSERT_THAT(ticks, SizeIs(5)) << name;
    EXPECT_NE(ticks.front().Value, range.GetMin()) << name;
    EXPECT_EQ(ticks.front().Value, F(NY(2016, 7, 18, 12, 0))) << name;
    EXPECT_EQ(ticks.front().Label, "2016-07-18") << name;
  }
}

// Hourly prices from Monday 2016-07-18 09:30 to Friday 2016-07-22 16:00, sessions only.
std::shared_ptr<TimeSeries> WeekOfPrices() {
  auto s = std::make_shared<TimeSeries>();
  for (int day = 18; day <= 22; ++day) {
    for (const int minute : {0, 30, 90, 150, 210, 270, 330, 390}) {
      s->XValues.push_back(NY(2016, 7, day, 9, 30).Add(absl::Minutes(minute)));
      s->YValues.push_back(100 + day + minute / 100.0);
    }
  }
  return s;
}

// A FakeRenderer that hands its record to the test when the chart saves it.
class CapturingRenderer : public testing::FakeRenderer {
 public:
  explicit CapturingRenderer(testing::FakeRenderer* out) : out_(out) {}
  void Save(std::ostream& w) override {
    FakeRenderer::Save(w);
    *out_ = *this;
  }

 private:
  testing::FakeRenderer* out_;
};

TEST(MarketHoursRange, ChartFillsTheRangeAndClosesTheNights) {
  auto range = Make<MarketHoursRange>({});
  const auto series = WeekOfPrices();
  const Chart chart{.XAxis = {.Style = StyleShow(), .Range = range},
                    .YAxis = {.Style = StyleShow()},
                    .Series = {series}};
  testing::FakeRenderer drawn;
  std::ostringstream out;
  chart.Render(
      [&](int, int) -> std::unique_ptr<Renderer> {
        return std::make_unique<CapturingRenderer>(&drawn);
      },
      out);

  EXPECT_EQ(range->Min, series->XValues.front());
  EXPECT_EQ(range->Max, series->XValues.back());
  EXPECT_EQ(range->Min.Zone(), D::Eastern());
  EXPECT_GT(range->GetDomain(), 0);
  // One label per trading day, at noon.
  std::vector<std::string> labels;
  for (const auto& t : drawn.Texts)
    if (t.Body.rfind("2016-07-", 0) == 0) labels.push_back(t.Body);
  EXPECT_THAT(labels,
              ElementsAre("2016-07-18", "2016-07-19", "2016-07-20", "2016-07-21", "2016-07-22"));
  // The series line: a day's close and the next day's open share their x.
  std::vector<std::string> line;
  for (const auto& p : drawn.PaintsOf("Stroke"))
    if (p.Path.size() > line.size()) line = p.Path;
  ASSERT_THAT(line, SizeIs(series->XValues.size()));
  const auto x = [&](std::size_t i) {
    int px = 0;
    int py = 0;
    EXPECT_EQ(std::sscanf(line[i].c_str() + 2, "%d %d", &px, &py), 2) << line[i];
    return px;
  };
  for (std::size_t day = 0; day + 1 < 5; ++day) {
    EXPECT_EQ(x(day * 8 + 7), x(day * 8 + 8)) << "night after day " << day;
    EXPECT_LT(x(day * 8 + 6), x(day * 8 + 7)) << "day " << day;
  }
}

TEST(MarketHoursRange, StackedPanelsBuildTheSharedIndexOnce) {
  // Three panels share one range with a plain-function calendar: the first render asks the
  // calendar as often as one panel alone would (the index and the tick instants are built once,
  // not per panel), and a second render, with the bounds it filled, asks it nothing.
  const auto series = WeekOfPrices();
  const auto panel = [&] {
    return Panel{.Chart = Chart{.XAxis = {.Style = StyleShow()},
                                .YAxis = {.Style = StyleShow()},
                                .Series = {series}}};
  };
  const auto calls = [&](std::vector<Panel> panels, const std::shared_ptr<MarketHoursRange>& x) {
    const StackedChart chart{.XRange = x, .Panels = std::move(panels)};
    std::ostringstream out;
    const int before = CountingCalendar::calls;
    chart.Render(SVG, out);
    return CountingCalendar::calls - before;
  };
  const auto fresh = [] {
    return Make<MarketHoursRange>({.HolidayProvider = CountingCalendar::IsHoliday});
  };
  const int one = calls({panel()}, fresh());
  ASSERT_GT(one, 0);
  const auto shared = fresh();
  EXPECT_EQ(calls({panel(), panel(), panel()}, shared), one);
  EXPECT_EQ(calls({panel(), panel(), panel()}, shared), 0);
}

TEST(MarketHoursRange, ChartRenderPassesTheCalendarErrorOn) {
  // Ticks meet the error first when the x axis is shown, the series line otherwise.
  for (const bool axes : {true, false}) {
    auto range = Make<MarketHoursRange>({.HolidayProvider = [](const Time&) { return true; }});
    const Chart chart{.XAxis = {.Style = {.Show = axes}, .Range = range},
                      .Series = {WeekOfPrices()}};
    std::ostringstream out;
    try {
      chart.Render(SVG, out);
      ADD_FAILURE() << "no error, axes " << axes;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "Have exhausted day window looking for next market open.")
          << "axes " << axes;
    }
  }
}

}  // namespace
}  // namespace tickmark
