// Stacked panels rendered end to end to PNG: three panels (candles, volume, MACD) over a
// market-hours axis, from 500 daily candles, and from 100,000 minute prices aggregated into daily
// candles during the render.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "absl/time/time.h"
#include "bench/counting_buffer.hpp"
#include "bench/finance_chart.hpp"
#include "tickmark/tickmark.hpp"

namespace {

namespace D = tickmark::util::Date;
using bench::ThreePanels;
using bench::TradingDays;
using bench::Walk;

// Renders the chart again and again. A render fills the shared range's bounds from the data and
// they stay set, so later renders reuse its index; with freshRange every render gets an unset
// range, as a first render does, and builds the index once.
void Render(benchmark::State& state, tickmark::StackedChart chart, bool freshRange = false) {
  const tickmark::MarketHoursRange unset =
      *std::dynamic_pointer_cast<tickmark::MarketHoursRange>(chart.XRange);
  for (auto _ : state) {
    if (freshRange) chart.XRange = std::make_shared<tickmark::MarketHoursRange>(unset);
    bench::CountingBuffer buf;
    std::ostream out(&buf);
    chart.Render(tickmark::PNG, out);
    benchmark::DoNotOptimize(buf.Count);
  }
}

void BM_StackedDailyCandlesPng(benchmark::State& state) {
  Render(state, bench::DailyFinanceChart(500), state.range(0) != 0);
}
// Argument 1: a fresh range for every render.
BENCHMARK(BM_StackedDailyCandlesPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 100,000 minute prices, 390 a session, over about a year of trading days.
void BM_StackedMinuteCandlesPng(benchmark::State& state) {
  constexpr int kMinutes = 100000;
  const std::vector<tickmark::Time> days = TradingDays(kMinutes / 390 + 1);
  auto minutes = tickmark::Make<tickmark::ContinuousSeries>({});
  minutes->XValues.reserve(kMinutes);
  minutes->YValues.reserve(kMinutes);
  auto closes = tickmark::Make<tickmark::ContinuousSeries>({});
  auto volume = tickmark::Make<tickmark::ContinuousSeries>({});
  for (int i = 0; i < kMinutes; ++i) {
    const tickmark::Time day = days[static_cast<std::size_t>(i / 390)];
    const tickmark::Time t = D::On(tickmark::util::NYSEOpen(), day).Add(absl::Minutes(i % 390));
    minutes->XValues.push_back(tickmark::util::ToFloat64(t));
    minutes->YValues.push_back(Walk(i / 40) + 0.2 * std::sin(i * 1.7));
    if (i % 390 == 389 || i + 1 == kMinutes) {
      const double middle =
          tickmark::util::ToFloat64(D::On(tickmark::util::NYSEOpen(), day).Add(absl::Minutes(195)));
      closes->XValues.push_back(middle);
      closes->YValues.push_back(minutes->YValues.back());
      volume->XValues.push_back(middle);
      volume->YValues.push_back(1e6 * (20 + 10 * std::sin(i * 0.7)));
    }
  }
  Render(state, ThreePanels(tickmark::Make<tickmark::CandlestickSeries>({.InnerSeries = minutes}),
                            closes, volume));
}
BENCHMARK(BM_StackedMinuteCandlesPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
