// What an indicator adds to a render: a chart of one price line, the same chart with a second line
// (the yardstick), and with each indicator instead, over ten years of daily candles (arg 0, 2,520)
// or a year of minute candles (arg 1, 98,280). Every indicator is a fresh object per render, so
// its computation is counted each time. Run interleaved for comparable figures:
//   build-release/bench/indicators_bench --benchmark_enable_random_interleaving=true
//     --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "tickmark/tickmark.hpp"

namespace {

using namespace tickmark;
namespace D = util::Date;

// Candles and their closes as a line.
struct Data {
  std::shared_ptr<CandlestickSeries> candles;
  std::shared_ptr<TimeSeries> closes;
};

// n candles from 2015 on, one per weekday (daily) or per minute of 09:30 to 16:00 on weekdays.
Data MakeData(int n, bool minutes) {
  Data d{Make<CandlestickSeries>({}), Make<TimeSeries>({})};
  Time day = D::On(util::NYSEOpen(), D::Date(2015, 1, 2, D::Eastern()));
  double price = 100;
  int i = 0;
  while (i < n) {
    if (!D::IsWeekendDay(day.Weekday())) {
      for (int m = 0; m < (minutes ? 390 : 1) && i < n; ++m, ++i) {
        const Time t = day.Add(absl::Minutes(m));
        const double open = price;
        price *= 1 + 0.01 * std::sin(i * 12.9898);
        d.candles->CandleValues.push_back({.Timestamp = t,
                                           .High = std::max(open, price) + 0.5,
                                           .Low = std::min(open, price) - 0.5,
                                           .Open = open,
                                           .Close = price,
                                           .Volume = 1000 + 500 * std::sin(i * 0.37)});
        d.closes->XValues.push_back(t);
        d.closes->YValues.push_back(price);
      }
    }
    day = D::NextDay(day);
  }
  return d;
}

const Data& DataFor(const benchmark::State& state) {
  static const Data daily = MakeData(2520, false);
  static const Data minutes = MakeData(98280, true);
  return state.range(0) == 0 ? daily : minutes;
}

void RenderChart(std::vector<std::shared_ptr<Series>> series) {
  const Chart chart{.XAxis = {.Style = StyleShow()},
                    .YAxis = {.Style = StyleShow()},
                    .Series = std::move(series)};
  std::ostringstream out;
  chart.Render(SVG, out);
  benchmark::DoNotOptimize(out.str().size());
}

// The price line with a second series made afresh for each render by make (none when empty).
void Run(benchmark::State& state, const std::function<std::shared_ptr<Series>(const Data&)>& make) {
  const Data& d = DataFor(state);
  for (auto _ : state) {
    std::vector<std::shared_ptr<Series>> series{d.closes};
    if (make) series.push_back(make(d));
    RenderChart(std::move(series));
  }
  state.SetItemsProcessed(state.iterations() * d.closes->Len());
}

void BM_OneLine(benchmark::State& state) {
  Run(state, {});
}
void BM_TwoLines(benchmark::State& state) {
  Run(state, [](const Data& d) { return Make<TimeSeries>(TimeSeries::Fields(*d.closes)); });
}
void BM_RSI(benchmark::State& state) {
  Run(state, [](const Data& d) { return Make<RSISeries>({.InnerSeries = d.closes}); });
}
void BM_ROC(benchmark::State& state) {
  Run(state, [](const Data& d) { return Make<ROCSeries>({.InnerSeries = d.closes}); });
}
void BM_StochasticD(benchmark::State& state) {
  Run(state, [](const Data& d) {
    return Make<StochasticSeries>({.Candles = d.candles, .Line = StochasticLine::D});
  });
}
void BM_ATR(benchmark::State& state) {
  Run(state, [](const Data& d) { return Make<ATRSeries>({.Candles = d.candles}); });
}
void BM_VWAP(benchmark::State& state) {
  Run(state, [](const Data& d) { return Make<VWAPSeries>({.Candles = d.candles}); });
}
void BM_OBV(benchmark::State& state) {
  Run(state, [](const Data& d) { return Make<OBVSeries>({.Candles = d.candles}); });
}
BENCHMARK(BM_OneLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RSI)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ROC)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StochasticD)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ATR)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VWAP)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OBV)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
