// Tick generation on a 1024-pixel axis with each generator, through the text measurement of each
// back-end with the embedded font: plain continuous ticks as the baseline, round-number ticks
// (with and without widening), calendar ticks over fourteen months, market-hours calendar ticks
// over two weeks and three months, and log ticks over nine decades.

#include <benchmark/benchmark.h>

#include "tickmark/axis/calendar_ticks.hpp"
#include "tickmark/axis/log_ticks.hpp"
#include "tickmark/axis/market_calendar_ticks.hpp"
#include "tickmark/axis/round_ticks.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/core/round_range.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/time.hpp"

namespace {

namespace D = tickmark::util::Date;
constexpr int kDomain = 1024;

const tickmark::Style& AxisStyle() {
  static const tickmark::Style style{.FontSize = 10, .Font = tickmark::GetDefaultFont()};
  return style;
}

// The last argument of every benchmark picks the back-end: 0 PNG (text measured from glyph
// outlines), 1 SVG (from advance widths).
std::unique_ptr<tickmark::Renderer> AxisRenderer(bool svg) {
  auto r = svg ? tickmark::SVG(1100, 400) : tickmark::PNG(1100, 400);
  r->SetDPI(92);
  return r;
}

// Generates ticks on every iteration; state.range(svgArg) picks the back-end.
template <typename Generate>
void RunTicks(benchmark::State& state, int svgArg, const Generate& generate) {
  const auto r = AxisRenderer(state.range(svgArg) != 0);
  std::size_t ticks = 0;
  for (auto _ : state) {
    const auto out = generate(*r);
    ticks = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["ticks"] = static_cast<double>(ticks);
}

void BM_ContinuousTicks(benchmark::State& state) {
  const tickmark::ContinuousRange ra({.Min = 640, .Max = 1590, .Domain = kDomain});
  const bool vertical = state.range(0) != 0;
  RunTicks(state, 1, [&](tickmark::Renderer& r) {
    return tickmark::GenerateContinuousTicks(r, ra, vertical, AxisStyle(), {});
  });
}
BENCHMARK(BM_ContinuousTicks)
    ->ArgNames({"vertical", "svg"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_RoundTicks(benchmark::State& state) {
  const tickmark::ContinuousRange ra({.Min = 640, .Max = 1590, .Domain = kDomain});
  const bool vertical = state.range(0) != 0;
  RunTicks(state, 1, [&](tickmark::Renderer& r) {
    return tickmark::GenerateRoundTicks(r, ra, vertical, AxisStyle(), {}, {});
  });
}
BENCHMARK(BM_RoundTicks)
    ->ArgNames({"vertical", "svg"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_RoundTicksWidened(benchmark::State& state) {
  tickmark::RoundRange ra;
  ra.SetMin(643.2);
  ra.SetMax(1587.5);
  ra.SetDomain(kDomain);
  RunTicks(state, 0, [&](tickmark::Renderer& r) {
    return tickmark::GenerateRoundTicks(r, ra, true, AxisStyle(), {}, {});
  });
}
BENCHMARK(BM_RoundTicksWidened)->ArgName("svg")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CalendarTicks(benchmark::State& state) {
  const absl::TimeZone utc = absl::UTCTimeZone();
  const tickmark::Time from = tickmark::Time::Date(2023, 11, 1, 12, 0, 0, 0, utc);
  const tickmark::ContinuousRange ra({.Min = tickmark::util::ToFloat64(from),
                                      .Max = tickmark::util::ToFloat64(from.AddDate(0, 14, 0)),
                                      .Domain = kDomain});
  RunTicks(state, 0, [&](tickmark::Renderer& r) {
    return tickmark::GenerateCalendarTicks(r, ra, AxisStyle(), {}, utc);
  });
}
BENCHMARK(BM_CalendarTicks)->ArgName("svg")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MarketCalendarTicks(benchmark::State& state) {
  const absl::TimeZone ny = D::Eastern();
  // Two weeks around a holiday, or three months.
  const int lastMonth = state.range(0) != 0 ? 9 : 7;
  const int lastDay = state.range(0) != 0 ? 30 : 8;
  const tickmark::MarketHoursRange ra(
      {.Min = D::On(tickmark::util::NYSEOpen(),
                    D::Date(2016, state.range(0) != 0 ? 7 : 6, state.range(0) != 0 ? 1 : 27, ny)),
       .Max = D::On(tickmark::util::NYSEClose(), D::Date(2016, lastMonth, lastDay, ny)),
       .Domain = kDomain});
  RunTicks(state, 1, [&](tickmark::Renderer& r) {
    return tickmark::GenerateMarketCalendarTicks(r, ra, AxisStyle(), {}, ny);
  });
}
BENCHMARK(BM_MarketCalendarTicks)
    ->ArgNames({"quarter", "svg"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_LogTicks(benchmark::State& state) {
  const tickmark::LogRange ra({.Min = 0.001, .Max = 1e6, .Domain = kDomain});
  const bool vertical = state.range(0) != 0;
  RunTicks(state, 1, [&](tickmark::Renderer& r) {
    return tickmark::GenerateLogTicks(r, ra, vertical, AxisStyle(), {});
  });
}
BENCHMARK(BM_LogTicks)
    ->ArgNames({"vertical", "svg"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
