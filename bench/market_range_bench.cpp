// The market-hours range: Translate over spans of a day, a month, a year and fifty years (values
// inside the range, and values before it), the index build, a time centuries away, GetTicks over
// the same spans with the default font, and a chart of 100,000 minute prices on a one-year
// market-hours axis rendered end to end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <streambuf>
#include <vector>

#include "tickmark/axis/market_hours_range.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/time.hpp"

namespace {

namespace D = tickmark::util::Date;
using tickmark::MarketHoursRange;
using tickmark::Time;

// state.range(0) days from Monday 2016-01-04 09:30 New York.
MarketHoursRange Range(std::int64_t days) {
  const Time min = Time::Date(2016, 1, 4, 9, 30, 0, 0, D::Eastern());
  return MarketHoursRange(
      {.Min = min, .Max = min.AddDate(0, 0, static_cast<int>(days)), .Domain = 1000});
}

// 4096 float times spread over [from, from + span).
std::vector<double> Values(const Time& from, std::int64_t spanNanos) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<std::int64_t> pick(0, spanNanos - 1);
  std::vector<double> out;
  for (int i = 0; i < 4096; ++i)
    out.push_back(static_cast<double>(from.UnixNanos() + pick(rng)));
  return out;
}

void BM_Translate(benchmark::State& state) {
  const MarketHoursRange range = Range(state.range(0));
  const std::vector<double> values =
      Values(range.Min, range.GetEffectiveMax().UnixNanos() - range.Min.UnixNanos());
  (void)range.Translate(values[0]);  // builds the index
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(range.Translate(values[i++ & 4095]));
  }
}
BENCHMARK(BM_Translate)->Arg(1)->Arg(31)->Arg(365)->Arg(18262);

// Values spread over the span before Min (a caller's range narrower than the data).
void BM_TranslateBeforeMin(benchmark::State& state) {
  const MarketHoursRange range = Range(state.range(0));
  const std::int64_t span = range.GetEffectiveMax().UnixNanos() - range.Min.UnixNanos();
  const std::vector<double> values = Values(range.Min.Add(absl::Nanoseconds(-span)), span);
  for (const double v : values)
    (void)range.Translate(v);  // grows the index
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(range.Translate(values[i++ & 4095]));
  }
}
BENCHMARK(BM_TranslateBeforeMin)->Arg(31)->Arg(365);

// The first Translate after a setter that moves the range: the index build, at most once per
// render (SetDomain keeps the index for the built-in calendars).
void BM_TranslateAfterSetMin(benchmark::State& state) {
  MarketHoursRange range = Range(state.range(0));
  const double value = range.GetMin();
  for (auto _ : state) {
    range.SetMin(value);
    benchmark::DoNotOptimize(range.Translate(value));
  }
}
BENCHMARK(BM_TranslateAfterSetMin)->Arg(31)->Arg(365)->Arg(18262)->Unit(benchmark::kMicrosecond);

// A fresh week-long range asked for a time about 240 years away, either way: the index grows
// over its bounded exact span only, and the rest is estimated.
void BM_TranslateFarAfterSetMin(benchmark::State& state) {
  MarketHoursRange range = Range(7);
  const double min = range.GetMin();
  const double far = min + static_cast<double>(state.range(0)) * 240 * 365.25 * 86400 * 1e9;
  for (auto _ : state) {
    range.SetMin(min);
    benchmark::DoNotOptimize(range.Translate(far));
  }
}
BENCHMARK(BM_TranslateFarAfterSetMin)->Arg(1)->Arg(-1)->Unit(benchmark::kMillisecond);

void BM_GetTicks(benchmark::State& state) {
  const MarketHoursRange range = Range(state.range(0));
  const auto r = tickmark::SVG(1024, 400);
  const tickmark::Style style{.FontSize = 10, .Font = tickmark::GetDefaultFont()};
  for (auto _ : state) {
    benchmark::DoNotOptimize(range.GetTicks(*r, style, tickmark::TimeValueFormatter));
  }
}
BENCHMARK(BM_GetTicks)->Arg(5)->Arg(31)->Arg(365)->Arg(18262)->Unit(benchmark::kMicrosecond);

// Discards the output.
class NullBuf : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// One price a minute through every session from Monday 2016-01-04 on: 100,000 points are 256
// sessions, a year of trading. The range is filled from the data by the chart.
tickmark::Chart MinuteChart() {
  auto s = std::make_shared<tickmark::TimeSeries>();
  constexpr std::size_t kPoints = 100'000;
  s->XValues.reserve(kPoints);
  s->YValues.reserve(kPoints);
  std::uint32_t seed = 1;
  double price = 100;
  for (tickmark::Time day = D::Date(2016, 1, 4, D::Eastern()); s->XValues.size() < kPoints;
       day = D::NextDay(day)) {
    if (D::IsWeekendDay(day.Weekday()) || D::IsNYSEHoliday(day)) continue;
    const tickmark::Time open = D::On(tickmark::util::NYSEOpen(), day);
    for (int minute = 0; minute < 390 && s->XValues.size() < kPoints; ++minute) {
      seed = seed * 1664525u + 1013904223u;
      price += ((seed >> 8) / 16777216.0 - 0.5) * 0.2;
      s->XValues.push_back(open.Add(absl::Minutes(minute)));
      s->YValues.push_back(price);
    }
  }
  return tickmark::Chart{.XAxis = {.Style = tickmark::StyleShow(),
                                   .Range = tickmark::Make<tickmark::MarketHoursRange>({})},
                         .YAxis = {.Style = tickmark::StyleShow()},
                         .Series = {s}};
}

void BM_MinuteChart(benchmark::State& state, const tickmark::RendererProvider& provider) {
  const tickmark::Chart chart = MinuteChart();
  for (auto _ : state) {
    NullBuf buf;
    std::ostream out(&buf);
    chart.Render(provider, out);
  }
}
BENCHMARK_CAPTURE(BM_MinuteChart, png, tickmark::PNG)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MinuteChart, svg, tickmark::SVG)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
