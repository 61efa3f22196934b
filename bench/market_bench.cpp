// Market seconds: the day walk over growing spans, and MarketSecondsIndex built once and queried.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tickmark/seq/time.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/market_seconds.hpp"
#include "tickmark/util/nyse_calendar.hpp"

namespace {

namespace D = tickmark::util::Date;
using tickmark::Time;

// A mid-session start, 11:15 on Monday 4 January 2016, so spans counted from here begin with a
// partial trading day. The market benchmarks share it, which keeps their spans comparable.
Time Start() {
  return Time::Date(2016, 1, 4, 11, 15, 0, 0, D::Eastern());
}

// state.range(0) is the span in days.
void BM_CalculateMarketSecondsBetween(benchmark::State& state) {
  const Time start = Start();
  // Takes the clock time from the first argument and the day from the second, so the zero date is
  // only a carrier for 14:45. With a span of 1 the walk runs from 4 January 11:15 to 5 January
  // 14:45, with a partial day at both ends.
  const Time end = D::On(Time::Date(0, 0, 0, 14, 45, 0, 0, D::Eastern()),
                         start.AddDate(0, 0, static_cast<int>(state.range(0))));
  const Time open = tickmark::util::NYSEOpen();
  const Time close = tickmark::util::NYSEClose();
  // Converted once here, so building the provider stays out of the measured loop.
  const tickmark::util::HolidayProvider holidays = D::IsNYSEHoliday;
  for (auto _ : state) {
    benchmark::DoNotOptimize(D::CalculateMarketSecondsBetween(start, end, open, close, holidays));
  }
}
BENCHMARK(BM_CalculateMarketSecondsBetween)->Arg(1)->Arg(31)->Arg(365)->Arg(18262);

// The fixed seed gives the same probes on each run, so timings can be compared. Both bounds are
// inclusive. At 18262 days the span is about 1.58e18 ns, and added to a start near 1.45e18 it
// stays well below the int64 limit of about 9.22e18.
std::vector<Time> RandomInstants(const Time& from, int days) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<std::int64_t> pick(
      from.UnixNanos(), from.UnixNanos() + std::int64_t{days} * 86400'000'000'000);
  std::vector<Time> out;
  for (int i = 0; i < 4096; ++i)
    out.push_back(Time::FromUnixNanos(pick(rng), D::Eastern()));
  return out;
}

// One query against an index over state.range(0) days.
void BM_MarketSecondsIndexQuery(benchmark::State& state) {
  const int days = static_cast<int>(state.range(0));
  const Time from = Start();
  // Built before the loop, so only the queries are timed; BM_MarketSecondsIndexBuild measures the
  // construction.
  const tickmark::util::MarketSecondsIndex index(from, from.AddDate(0, 0, days),
                                                 tickmark::util::NYSEOpen(),
                                                 tickmark::util::NYSEClose(), D::IsNYSEHoliday);
  const std::vector<Time> probes = RandomInstants(from, days);
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the counter over the 4096 probes (i = 4096 reads probe 0 again). It works
    // only while the probe count is a power of two and the mask is that count minus one, so change
    // both together.
    benchmark::DoNotOptimize(index.SecondsTo(probes[i++ & 4095]));
  }
}
BENCHMARK(BM_MarketSecondsIndexQuery)->Arg(1)->Arg(31)->Arg(365)->Arg(18262);

void BM_MarketSecondsIndexBuild(benchmark::State& state) {
  const int days = static_cast<int>(state.range(0));
  const Time from = Start();
  const Time to = from.AddDate(0, 0, days);
  for (auto _ : state) {
    // Constructed and destroyed inside the loop, so the time covers both.
    tickmark::util::MarketSecondsIndex index(from, to, tickmark::util::NYSEOpen(),
                                             tickmark::util::NYSEClose(), D::IsNYSEHoliday);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_MarketSecondsIndexBuild)->Arg(31)->Arg(365)->Arg(18262);

// A year of index building with the rule calendar, without and with its early closes.
void BM_MarketSecondsIndexBuildRuleCalendar(benchmark::State& state) {
  const Time from = Start();
  // 2016 is a leap year, so this span is 366 days, one more than the 365 case above.
  const Time to = from.AddDate(1, 0, 0);
  // Argument 0 passes a default-constructed provider, which leaves early closes out; 1 passes the
  // rule calendar's.
  const tickmark::util::EarlyCloseProvider early =
      state.range(0) ? tickmark::util::EarlyCloseProvider(tickmark::util::NYSECalendar::EarlyClose)
                     : tickmark::util::EarlyCloseProvider();
  for (auto _ : state) {
    tickmark::util::MarketSecondsIndex index(from, to, tickmark::util::NYSEOpen(),
                                             tickmark::util::NYSEClose(),
                                             tickmark::util::NYSECalendar::IsHoliday, early);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_MarketSecondsIndexBuildRuleCalendar)->Arg(0)->Arg(1);

// One holiday lookup, over the days of 2013 to 2018 in turn: the fixed table (0), the rule
// calendar (1), and the rule calendar's early closes (2).
void BM_HolidayLookup(benchmark::State& state) {
  std::vector<Time> days;
  // Fills 2191 days (six years, one of them leap) before timing starts, stopping at the first day
  // of 2019.
  for (Time d = D::Date(2013, 1, 1, D::Eastern()); d.Year() < 2019; d = D::NextDay(d))
    days.push_back(d);
  std::size_t i = 0;
  for (auto _ : state) {
    // A modulo rather than a mask, since 2191 is not a power of two. Its cost and the switch's
    // fall on all three cases, so compare their differences rather than reading one as a bare
    // lookup.
    const Time& day = days[i++ % days.size()];
    switch (state.range(0)) {
      case 0:
        benchmark::DoNotOptimize(D::IsNYSEHoliday(day));
        break;
      case 1:
        benchmark::DoNotOptimize(tickmark::util::NYSECalendar::IsHoliday(day));
        break;
      default:
        benchmark::DoNotOptimize(tickmark::util::NYSECalendar::EarlyClose(day));
    }
  }
}
BENCHMARK(BM_HolidayLookup)->Arg(0)->Arg(1)->Arg(2);

void BM_MarketHoursOneYear(benchmark::State& state) {
  const Time from = Start();
  const Time to = from.AddDate(1, 0, 0);
  for (auto _ : state) {
    // The result is a temporary, so producing and releasing it both count in each iteration.
    benchmark::DoNotOptimize(tickmark::seq::MarketHours(
        from, to, tickmark::util::NYSEOpen(), tickmark::util::NYSEClose(), D::IsNYSEHoliday));
  }
}
BENCHMARK(BM_MarketHoursOneYear);

}  // namespace

BENCHMARK_MAIN();
