// Costs of the technical series as a chart reads them: a range pass (Len() re-read on every step,
// then each point) followed by a draw into a renderer that discards everything.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "tickmark/candlestick_series.hpp"
#include "tickmark/continuous_range.hpp"
#include "tickmark/continuous_series.hpp"
#include "tickmark/polynomial_regression_series.hpp"
#include "tickmark/renderer.hpp"
#include "tickmark/time_series.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/time.hpp"

namespace {

using namespace tickmark;
namespace D = util::Date;

// A renderer that draws nothing.
class NullRenderer : public Renderer {
 public:
  void ArcTo(int, int, double, double, double, double) override {}
  void Circle(double, int, int) override {}
  void ClearTextRotation() override {}
  void Close() override {}
  void Fill() override {}
  void FillStroke() override {}
  [[nodiscard]] double GetDPI() const override { return 92; }
  void LineTo(int x, int y) override { sink_ += x + y; }
  [[nodiscard]] Box MeasureText(std::string_view) override { return {}; }
  void MoveTo(int x, int y) override { sink_ += x - y; }
  void QuadCurveTo(int, int, int, int) override {}
  void ResetStyle() override {}
  void Save(std::ostream&) override {}
  void SetDPI(double) override {}
  void SetFillColor(Color) override {}
  void SetFont(std::shared_ptr<const TrueTypeFont>) override {}
  void SetFontColor(Color) override {}
  void SetFontSize(double) override {}
  void SetStrokeColor(Color) override {}
  void SetStrokeDashArray(const std::vector<double>&) override {}
  void SetStrokeWidth(double) override {}
  void SetTextRotation(double) override {}
  void Stroke() override {}
  void Text(std::string_view, int, int) override {}
  [[nodiscard]] long Sink() const { return sink_; }

 private:
  long sink_ = 0;
};

// The chart's range pass over a ValuesProvider: Len() on every step.
template <class P>
double RangePass(const P& p) {
  double lo = 1e300;
  for (int i = 0; i < p.Len(); ++i)
    lo = std::min(lo, p.GetValues(i).second);
  return lo;
}

// The same over a BoundedValuesProvider.
double BoundedRangePass(const BoundedValuesProvider& p) {
  double lo = 1e300;
  for (int i = 0; i < p.Len(); ++i)
    lo = std::min(lo, std::get<1>(p.GetBoundedValues(i)));
  return lo;
}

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

// A degree-3 fit over n points, read by a range pass and drawn.
void BM_PolynomialRegression(benchmark::State& state) {
  const auto inner = NoisyCubic(static_cast<int>(state.range(0)));
  const ContinuousRange xr({.Min = 0, .Max = 100, .Domain = 1000});
  const ContinuousRange yr({.Min = -500, .Max = 500, .Domain = 400});
  NullRenderer r;
  for (auto _ : state) {
    PolynomialRegressionSeries s({.Degree = 3, .InnerSeries = inner});
    benchmark::DoNotOptimize(RangePass(s));
    s.Render(r, NewBox(0, 0, 1000, 400), xr, yr,
             Style{.StrokeWidth = 1, .StrokeColor = {1, 1, 1, 255}});
  }
  benchmark::DoNotOptimize(r.Sink());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PolynomialRegression)->Arg(100000)->Unit(benchmark::kMillisecond);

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

void CandleChartPass(const CandlestickSeries& s, NullRenderer& r) {
  benchmark::DoNotOptimize(BoundedRangePass(s));
  const auto [x0, lo, hi] = s.GetBoundedValues(0);
  const auto [x1, lo1, hi1] = s.GetBoundedValues(s.Len() - 1);
  const ContinuousRange xr({.Min = x0, .Max = x1, .Domain = 1000});
  const ContinuousRange yr({.Min = 80, .Max = 120, .Domain = 400});
  s.Render(r, NewBox(0, 0, 1000, 400), xr, yr,
           Style{.StrokeWidth = 1, .StrokeColor = {1, 1, 1, 255}});
}

// A chart's reads of 2,000 given candles.
void BM_CandlesGiven(benchmark::State& state) {
  const CandlestickSeries s({.CandleValues = DailyCandles(2000)});
  NullRenderer r;
  for (auto _ : state)
    CandleChartPass(s, r);
  benchmark::DoNotOptimize(r.Sink());
}
BENCHMARK(BM_CandlesGiven)->Unit(benchmark::kMillisecond);

// A chart's reads of the candles aggregated from 100,000 minute prices.
void BM_CandlesFromPrices(benchmark::State& state) {
  const CandlestickSeries s({.InnerSeries = MinutePrices(100000)});
  NullRenderer r;
  for (auto _ : state)
    CandleChartPass(s, r);
  benchmark::DoNotOptimize(r.Sink());
  state.counters["candles"] = s.Len();
}
BENCHMARK(BM_CandlesFromPrices)->Unit(benchmark::kMillisecond);

// One aggregation of 100,000 minute prices: what every read cost when nothing was kept.
void BM_CandleAggregation(benchmark::State& state) {
  const CandlestickSeries s({.InnerSeries = MinutePrices(100000)});
  for (auto _ : state)
    benchmark::DoNotOptimize(s.GenerateCandleValues());
}
BENCHMARK(BM_CandleAggregation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
