// Costs of the technical series on a chart: whole renders to SVG (range pass, layout, drawing),
// and the candle aggregation on its own.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "tickmark/chart/chart.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/polynomial_regression_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/util/date.hpp"

namespace {

using namespace tickmark;
namespace D = util::Date;

// n noisy points along a cubic.
std::shared_ptr<ContinuousSeries> NoisyCubic(int n) {
  auto s = Make<ContinuousSeries>({});
  for (int i = 0; i < n; ++i) {
    const double x = i / 1000.0;
    s->XValues.push_back(x);
    s->YValues.push_back(0.01 * x * x * x - x * x + 5 * x + std::sin(i * 12.9898) * 3);
  }
  return s;
}

// n daily candles from 2010 on.
std::vector<CandleValue> DailyCandles(int n) {
  std::vector<CandleValue> out;
  Time day = D::Date(2010, 1, 4, D::Eastern());
  for (int i = 0; i < n; ++i, day = D::NextDay(day)) {
    const double mid = 100 + 10 * std::sin(i / 30.0);
    out.push_back(
        {.Timestamp = day, .High = mid + 2, .Low = mid - 2, .Open = mid - 1, .Close = mid + 1});
  }
  return out;
}

// n minute prices, 390 per weekday from 09:30 New York time.
std::shared_ptr<TimeSeries> MinutePrices(int n) {
  auto s = Make<TimeSeries>({});
  Time day = D::On(util::NYSEOpen(), D::Date(2017, 1, 2, D::Eastern()));
  while (s->Len() < n) {
    if (!D::IsWeekendDay(day.Weekday())) {
      for (int m = 0; m < 390 && s->Len() < n; ++m) {
        s->XValues.push_back(day.Add(absl::Minutes(m)));
        s->YValues.push_back(100 + 10 * std::sin(s->Len() / 5000.0) + std::sin(s->Len() * 1.7));
      }
    }
    day = D::NextDay(day);
  }
  return s;
}

// Renders a chart with shown axes holding series (to SVG unless another provider is given).
void RenderChart(std::vector<std::shared_ptr<Series>> series, const RendererProvider& rp = SVG) {
  const Chart chart{.XAxis = {.Style = StyleShow()},
                    .YAxis = {.Style = StyleShow()},
                    .Series = std::move(series)};
  std::ostringstream out;
  chart.Render(rp, out);
  benchmark::DoNotOptimize(out.str().size());
}

// A chart of a degree-3 fit over n points: the fit, the range pass and the line.
void BM_PolynomialRegressionChart(benchmark::State& state) {
  const auto inner = NoisyCubic(static_cast<int>(state.range(0)));
  for (auto _ : state)
    RenderChart({Make<PolynomialRegressionSeries>({.Degree = 3, .InnerSeries = inner})});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolynomialRegressionChart)->Arg(100000)->Unit(benchmark::kMillisecond);

// A chart of 2,000 candles given as CandleValues.
void BM_CandlesGivenChart(benchmark::State& state) {
  const auto candles = Make<CandlestickSeries>({.CandleValues = DailyCandles(2000)});
  for (auto _ : state)
    RenderChart({candles});
}
BENCHMARK(BM_CandlesGivenChart)->Unit(benchmark::kMillisecond);

// A chart of the candles aggregated from 100,000 minute prices (257 candles).
void BM_CandlesFromPricesChart(benchmark::State& state) {
  const auto candles = Make<CandlestickSeries>({.InnerSeries = MinutePrices(100000)});
  for (auto _ : state)
    RenderChart({candles});
  state.counters["candles"] = candles->Len();
}
BENCHMARK(BM_CandlesFromPricesChart)->Unit(benchmark::kMillisecond);

// The same chart as PNG.
void BM_CandlesFromPricesChartPNG(benchmark::State& state) {
  const auto candles = Make<CandlestickSeries>({.InnerSeries = MinutePrices(100000)});
  for (auto _ : state)
    RenderChart({candles}, PNG);
}
BENCHMARK(BM_CandlesFromPricesChartPNG)->Unit(benchmark::kMillisecond);

// One aggregation of 100,000 minute prices. A series that kept nothing would pay this for every
// Len() and GetBoundedValues() of a chart's range pass: about 2 × 257 + 2 times per render.
void BM_CandleAggregation(benchmark::State& state) {
  const CandlestickSeries s({.InnerSeries = MinutePrices(100000)});
  for (auto _ : state)
    benchmark::DoNotOptimize(s.GenerateCandleValues());
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_CandleAggregation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
