/*
 * Checks MarketSecondsIndex against the day-by-day walk of D::CalculateMarketSecondsBetween, which
 * serves as the reference, and checks that walk itself against hand-computed totals. The broad
 * comparison builds one index per case, draws instants from Samples and passes both answers
 * through Capture, so that a thrown Error is compared like a number. The narrower tests cover
 * calendar searches that fail, a fifty-year range, a close clock earlier than the open clock, and
 * early closes. Random instants come from generators with fixed seeds, so a failing instant comes
 * back on the next run.
 */
#include "tickmark/util/market_seconds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tickmark/error.hpp"
#include "tickmark/util/nyse_calendar.hpp"

namespace tickmark::util {
namespace {

namespace D = Date;

Time NYAt(int y, int mo, int d, int h, int mi) {
  return Time::Date(y, mo, d, h, mi, 0, 0, D::Eastern());
}

// The walk's answer, or its error message.
struct Outcome {
  // Empty exactly when the call threw an Error; error then holds its message.
  std::optional<std::int64_t> seconds;
  std::string error;
  // Compares both members, so two failures count as equal only when their messages agree too.
  bool operator==(const Outcome&) const = default;
};

// Runs f and turns an Error into a value. Other exception types are not caught here and fail the
// test that called it.
template <typename F>
Outcome Capture(F&& f) {
  try {
    return {f(), ""};
  } catch (const Error& e) {
    return {std::nullopt, e.what()};
  }
}

std::string Describe(const Outcome& o) {
  return o.seconds ? std::to_string(*o.seconds) : "error: " + o.error;
}

// Instants around [from, to]: uniformly random ones, and a day's worth of awkward times (nights,
// the repeated and skipped hours, a nanosecond around the opening and closing) on each day of
// interest.
std::vector<Time> Samples(const Time& from, const Time& to, const std::vector<absl::CivilDay>& days,
                          std::uint64_t seed) {
  // Both ends, an instant one nanosecond inside each, and one 30 hours outside each. When from
  // precedes to, the outer two lie beyond the indexed range and so reach the fallback to the walk.
  std::vector<Time> out = {from,
                           to,
                           from.Add(absl::Nanoseconds(1)),
                           to.Add(absl::Nanoseconds(-1)),
                           from.Add(absl::Hours(-30)),
                           to.Add(absl::Hours(30))};
  std::mt19937_64 rng(seed);
  // One case has its to before its from, hence min and max: the distribution requires lo <= hi.
  // The five days added on either side put some draws outside the range.
  const std::int64_t lo = std::min(from.UnixNanos(), to.UnixNanos()) - 5 * 86400'000'000'000;
  const std::int64_t hi = std::max(from.UnixNanos(), to.UnixNanos()) + 5 * 86400'000'000'000;
  std::uniform_int_distribution<std::int64_t> pick(lo, hi);
  for (int i = 0; i < 400; ++i)
    out.push_back(Time::FromUnixNanos(pick(rng), D::Eastern()));
  // Hour, minute, second in New York. The rows sit on and beside the 9:30 opening, the 16:00 close
  // and the 13:00 and 14:00 early closes, and 2:30 is a clock time that the spring change skips.
  const int clock[][3] = {{0, 0, 0},   {1, 30, 0}, {2, 30, 0},  {3, 0, 0},
                          {9, 29, 59}, {9, 30, 0}, {12, 0, 0},  {12, 59, 59},
                          {13, 0, 0},  {13, 0, 1}, {14, 0, 0},  {15, 59, 59},
                          {16, 0, 0},  {16, 0, 1}, {20, 45, 0}, {23, 59, 59}};
  for (const absl::CivilDay& d : days) {
    for (const auto& c : clock) {
      const Time t = Time::Date(d.year(), d.month(), d.day(), c[0], c[1], c[2], 0, D::Eastern());
      out.push_back(t);
      out.push_back(t.Add(absl::Hours(1)));  // the second 01:30 on the autumn change
      // Checks truncation just below a boundary: from 9:30 to 16:00 is 23400 seconds, but to one
      // nanosecond before 16:00 it is 23399.
      out.push_back(t.Add(absl::Nanoseconds(-1)));
    }
  }
  return out;
}

TEST(MarketSecondsIndex, MatchesTheWalkEverywhere) {
  const absl::TimeZone utc = absl::UTCTimeZone();
  const absl::TimeZone london = LoadZone("Europe/London");
  // Adds a closed day to the middle of each week. The weekday is read in New York because the
  // instant may carry the zone of a case's clocks, such as UTC.
  const HolidayProvider wednesdaysToo = [](const Time& t) {
    return D::IsNYSEHoliday(t) || t.In(D::Eastern()).Weekday() == absl::Weekday::wednesday;
  };
  // Daylight-saving changes in New York and London, holidays, weekends.
  std::vector<absl::CivilDay> days;
  // The list is shared by all the cases, so for some of them a day falls outside the indexed range
  // and tests the fallback instead.
  for (const auto& [y, m, d] : std::vector<std::array<int, 3>>{{2016, 3, 13},
                                                               {2016, 3, 14},
                                                               {2016, 3, 27},
                                                               {2016, 3, 28},
                                                               {2016, 10, 30},
                                                               {2016, 11, 6},
                                                               {2016, 11, 7},
                                                               {2016, 11, 24},
                                                               {2016, 11, 25},
                                                               {2016, 12, 26},
                                                               {2017, 1, 2},
                                                               {2017, 3, 12},
                                                               {2016, 7, 23},
                                                               {2016, 7, 19},
                                                               {2017, 7, 3},
                                                               {2017, 11, 24}}) {
    days.emplace_back(y, m, d);
  }
  struct Case {
    std::string name;
    Time from, to, open, close;
    HolidayProvider holidays;
    // Left empty by the cases that name no provider, which keeps their regular closes.
    EarlyCloseProvider early{};
  };
  // Fridays close at 14:00; a Monday "early close" before the opening changes nothing.
  const EarlyCloseProvider fridaysAndMondays = [](const Time& t) -> std::optional<Time> {
    const absl::Weekday w = t.In(D::Eastern()).Weekday();
    if (w == absl::Weekday::friday) return D::Time(14, 0, 0, 0, D::Eastern());
    // An early close counts only strictly between the day's opening and close. The case using this
    // provider opens at 14:30 UTC, which is 10:30 or 9:30 in New York, so 8:00 is ignored and the
    // regular close stands.
    if (w == absl::Weekday::monday) return D::Time(8, 0, 0, 0, D::Eastern());
    return std::nullopt;
  };
  // The starts take different paths through beginWalk. The clocks around New York midnight make
  // the cursor days non-consecutive, so those queries use the binary search instead of direct
  // indexing. With to before from, the constructor raises the end of the range to the start: the
  // index still builds, but only the start itself is answered from it.
  const Case cases[] = {
      {"from inside a session", NYAt(2015, 12, 28, 11, 0), NYAt(2017, 1, 10, 16, 0), NYSEOpen(),
       NYSEClose(), D::IsNYSEHoliday},
      {"from before an opening", NYAt(2016, 3, 11, 4, 0), NYAt(2016, 11, 30, 10, 0), NYSEOpen(),
       NYSEClose(), D::IsNYSEHoliday},
      {"from a holiday evening, UTC clocks", NYAt(2016, 11, 24, 20, 0), NYAt(2017, 4, 20, 12, 0),
       D::Time(14, 30, 0, 0, utc), D::Time(21, 0, 0, 0, utc), D::IsNYSEHoliday},
      {"from a Saturday, London clocks, no provider",
       NYAt(2016, 2, 27, 12, 0),
       NYAt(2016, 12, 3, 12, 0),
       D::Time(14, 30, 0, 0, london),
       D::Time(21, 0, 0, 0, london),
       {}},
      {"Wednesdays closed too", NYAt(2016, 1, 4, 9, 30), NYAt(2017, 1, 31, 16, 0), NYSEOpen(),
       NYSEClose(), wednesdaysToo},
      // 00:30 to 07:00 in a New York summer, 23:30 to 06:00 in its winter: the walk's New York
      // days repeat in November and skip one in March.
      {"UTC clocks around New York midnight", NYAt(2016, 1, 4, 12, 0), NYAt(2016, 12, 30, 12, 0),
       D::Time(4, 30, 0, 0, utc), D::Time(11, 0, 0, 0, utc), D::IsNYSEHoliday},
      {"a to before the from", NYAt(2016, 7, 20, 12, 0), NYAt(2016, 7, 1, 12, 0), NYSEOpen(),
       NYSEClose(), D::IsNYSEHoliday},
      {"the rule calendar's early closes", NYAt(2016, 11, 25, 12, 0), NYAt(2017, 1, 10, 16, 0),
       NYSEOpen(), NYSEClose(), NYSECalendar::IsHoliday, NYSECalendar::EarlyClose},
      {"from inside the cut-off part of an early close", NYAt(2017, 7, 3, 14, 0),
       NYAt(2017, 11, 30, 16, 0), NYSEOpen(), NYSEClose(), NYSECalendar::IsHoliday,
       NYSECalendar::EarlyClose},
      {"a caller's early closes, UTC clocks", NYAt(2016, 10, 1, 9, 0), NYAt(2016, 12, 1, 9, 0),
       D::Time(14, 30, 0, 0, utc), D::Time(21, 0, 0, 0, utc), D::IsNYSEHoliday, fridaysAndMondays},
  };
  std::uint64_t seed = 1;
  for (const Case& c : cases) {
    const MarketSecondsIndex index(c.from, c.to, c.open, c.close, c.holidays, c.early);
    // Without this check, an index that gave up while building would pass unnoticed, since its
    // answers would be the walk compared with itself.
    EXPECT_TRUE(index.Indexed()) << c.name;
    for (const Time& t : Samples(c.from, c.to, days, seed++)) {
      const Outcome want = Capture([&] {
        return D::CalculateMarketSecondsBetween(c.from, t, c.open, c.close, c.holidays, c.early);
      });
      const Outcome got = Capture([&] { return index.SecondsTo(t); });
      // Stops at the first mismatch rather than reporting many of the same kind. The nanoseconds
      // are printed separately because some samples differ by just one.
      ASSERT_EQ(got, want) << c.name << " at " << t.String() << " + " << t.Nanosecond()
                           << " ns: index " << Describe(got) << ", walk " << Describe(want);
    }
  }
}

// An index that cannot be built must not throw from its constructor; the Error has to surface per
// query, and only for the ends where the walk itself fails.
TEST(MarketSecondsIndex, CalendarErrorsComeBackPerQueryAsTheWalkGivesThem) {
  // Closed for 400 days from August 2016: no opening within the search window of a day early in
  // that gap.
  const HolidayProvider august = [](const Time& t) {
    const auto day = absl::ToCivilDay(t.Instant(), D::Eastern());
    // Half-open: closed from 2016-08-01 through 2017-09-04, so 2017-09-05 is the first day this
    // provider leaves open.
    return day >= absl::CivilDay(2016, 8, 1) && day < absl::CivilDay(2016, 8, 1) + 400;
  };
  const Time from = NYAt(2016, 7, 1, 12, 0);
  // Building measures a final session for each cursor day, so it runs into the gap even though the
  // requested end lies well past it.
  const MarketSecondsIndex index(from, NYAt(2017, 12, 29, 16, 0), NYSEOpen(), NYSEClose(), august);
  EXPECT_FALSE(index.Indexed());
  // The walk crosses the gap a day at a time; only an end inside it makes the final search fail.
  for (const Time& t :
       {NYAt(2016, 7, 20, 12, 0), NYAt(2016, 8, 5, 12, 0), NYAt(2017, 9, 20, 12, 0)}) {
    const Outcome want = Capture(
        [&] { return D::CalculateMarketSecondsBetween(from, t, NYSEOpen(), NYSEClose(), august); });
    EXPECT_EQ(Capture([&] { return index.SecondsTo(t); }), want) << t.String();
  }
  // Pins the message itself, which the comparison above would not do if both sides changed
  // together.
  EXPECT_EQ(Capture([&] { return index.SecondsTo(NYAt(2016, 8, 5, 12, 0)); }).error,
            "Have exhausted day window looking for next market open.");
  // An end past the gap still has an answer: the walk adds 0 for a closed day without searching
  // for an opening, and the final search starts from a day that is open again.
  EXPECT_TRUE(Capture([&] { return index.SecondsTo(NYAt(2017, 9, 20, 12, 0)); }).seconds);

  // With no trading day at all, the search for the first cursor already fails, before any day has
  // been recorded.
  const MarketSecondsIndex closed(from, NYAt(2016, 9, 30, 16, 0), NYSEOpen(), NYSEClose(),
                                  [](const Time&) { return true; });
  try {
    (void)closed.SecondsTo(NYAt(2016, 7, 20, 12, 0));
    ADD_FAILURE() << "expected an Error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Have exhausted day window looking for next market open.");
  }
}

// The probes are few because each expected value is a fresh walk from 1970, while the index walks
// the range once.
TEST(MarketSecondsIndex, SpansFiftyYears) {
  const Time from = NYAt(1970, 1, 2, 9, 30);
  const Time to = NYAt(2019, 12, 31, 16, 0);
  const MarketSecondsIndex index(from, to, NYSEOpen(), NYSEClose(), D::IsNYSEHoliday);
  ASSERT_TRUE(index.Indexed());
  std::mt19937_64 rng(50);
  // Both bounds are inclusive and equal the index's range, so the probes are answered from the
  // stored days.
  std::uniform_int_distribution<std::int64_t> pick(from.UnixNanos(), to.UnixNanos());
  std::vector<Time> probes = {from, to, NYAt(2016, 11, 25, 12, 0)};
  for (int i = 0; i < 12; ++i)
    probes.push_back(Time::FromUnixNanos(pick(rng), D::Eastern()));
  for (const Time& t : probes) {
    EXPECT_EQ(index.SecondsTo(t),
              D::CalculateMarketSecondsBetween(from, t, NYSEOpen(), NYSEClose(), D::IsNYSEHoliday))
        << t.String();
  }
}

// A close clock earlier in the day than the open clock (an overnight session, 18:00 to 17:00 the
// next day): nothing before the start is counted, so an empty span counts 0 and the count stays
// antisymmetric. The walk used to count from the opening that preceded the start.
TEST(MarketSecondsIndex, OvernightSessionsCountNothingBeforeTheStart) {
  const Time open = D::Time(18, 0, 0, 0, D::Eastern()), close = D::Time(17, 0, 0, 0, D::Eastern());
  struct Case {
    Time from, to;
    std::int64_t seconds;
  };
  // For Monday 20:00 the walk first finds the 18:00 opening, two hours before the start. It counts
  // from 20:00 to Tuesday's 17:00 close, 21 hours, and moves the cursor to Tuesday 18:00; an end
  // at 19:00 then adds one hour, giving 22. The last case runs backwards, so it is the negative of
  // 18:30 to 19:00.
  const Case cases[] = {
      {NYAt(2016, 7, 18, 20, 0), NYAt(2016, 7, 18, 20, 0), 0},
      {NYAt(2016, 7, 18, 20, 0), NYAt(2016, 7, 18, 21, 0), 3600},
      // Monday 20:00 to Tuesday 17:00 (the close) and on to Tuesday 19:00 (an hour of the next).
      {NYAt(2016, 7, 18, 20, 0), NYAt(2016, 7, 19, 17, 0), 21 * 3600},
      {NYAt(2016, 7, 18, 20, 0), NYAt(2016, 7, 19, 19, 0), 22 * 3600},
      {NYAt(2016, 7, 18, 19, 0), NYAt(2016, 7, 18, 18, 30), -1800},
  };
  for (const Case& c : cases) {
    const std::int64_t walk =
        D::CalculateMarketSecondsBetween(c.from, c.to, open, close, D::IsNYSEHoliday);
    EXPECT_EQ(walk, c.seconds) << c.from.String() << " to " << c.to.String();
    EXPECT_EQ(D::CalculateMarketSecondsBetween(c.to, c.from, open, close, D::IsNYSEHoliday), -walk)
        << c.from.String() << " to " << c.to.String();
    // The range reaches well past the case's end, so forward cases are answered from the stored
    // days; the backward one precedes the start and falls back to the walk.
    const MarketSecondsIndex index(c.from, NYAt(2016, 7, 29, 12, 0), open, close, D::IsNYSEHoliday);
    EXPECT_EQ(index.SecondsTo(c.to), walk) << c.from.String() << " to " << c.to.String();
  }
}

TEST(MarketSeconds, EarlyClosesShortenTheirSessions) {
  // Thanksgiving week 2024: Thursday closed, Friday closes at 13:00.
  struct Case {
    std::string name;
    Time from, to;
    std::int64_t regular, shortened;
  };
  // A regular session is 23400 seconds (9:30 to 16:00), and Friday's shortened one 12600 (9:30 to
  // 13:00). A start at Friday 14:00 is past the early close and gets nothing for that day, leaving
  // only Monday's 9:30 to 10:30, 3600. Backwards, Friday's 12:00 to 13:00 plus that Monday hour
  // gives -7200.
  const Case cases[] = {
      {"the week", NYAt(2024, 11, 25, 9, 30), NYAt(2024, 11, 29, 16, 0), 4 * 23400,
       3 * 23400 + 12600},
      {"into the cut-off afternoon", NYAt(2024, 11, 29, 12, 0), NYAt(2024, 11, 29, 15, 0), 10800,
       3600},
      {"from the cut-off afternoon", NYAt(2024, 11, 29, 14, 0), NYAt(2024, 12, 2, 10, 30), 10800,
       3600},
      {"backwards", NYAt(2024, 12, 2, 10, 30), NYAt(2024, 11, 29, 12, 0), -18000, -7200},
      {"to the early close itself", NYAt(2024, 11, 29, 9, 30), NYAt(2024, 11, 29, 13, 0), 12600,
       12600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(D::CalculateMarketSecondsBetween(c.from, c.to, NYSEOpen(), NYSEClose(),
                                               NYSECalendar::IsHoliday),
              c.regular)
        << c.name;
    // Uses the same holiday provider as the call above, so the early closes alone account for the
    // difference.
    EXPECT_EQ(D::CalculateMarketSecondsBetween(c.from, c.to, NYSEOpen(), NYSEClose(),
                                               NYSECalendar::IsHoliday, NYSECalendar::EarlyClose),
              c.shortened)
        << c.name;
  }
}

}  // namespace
}  // namespace tickmark::util
