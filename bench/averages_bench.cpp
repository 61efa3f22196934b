// Moving averages and Bollinger bands read the way a chart reads them: the range pass (every index
// in order, tracking the y bounds), then the drawing pass (the series' Render into a renderer that
// discards everything). Reported as time per point ("per_point"), at 100k and 1M points, so the
// two sizes show whether the cost is linear in the points.
//
// This program replaces the global operator new to count allocations: BM_BandsWarmReads shows that
// a Bollinger series whose window has been filled once allocates nothing per read.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/make.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/ema_series.hpp"
#include "tickmark/series/sma_series.hpp"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counting replacements; malloc and free pair up, which g++ cannot see through the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using tickmark::Box;
using tickmark::Color;

// A renderer that draws nothing, so the drawing pass measures the series and its drawing routine.
class NullRenderer final : public tickmark::Renderer {
 public:
  void ArcTo(int, int, double, double, double, double) override {}
  void Circle(double, int, int) override {}
  void ClearTextRotation() override {}
  void Close() override {}
  void Fill() override {}
  void FillStroke() override {}
  [[nodiscard]] double GetDPI() const override { return 92; }
  void LineTo(int x, int y) override { sink_ += x ^ y; }
  [[nodiscard]] Box MeasureText(std::string_view) override { return {}; }
  void MoveTo(int x, int y) override { sink_ += x ^ y; }
  void QuadCurveTo(int, int, int, int) override {}
  void ResetStyle() override {}
  void Save(std::ostream&) override {}
  void SetDPI(double) override {}
  void SetFillColor(Color) override {}
  void SetFont(std::shared_ptr<const tickmark::TrueTypeFont>) override {}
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

// A deterministic random walk of n daily prices at x = 0, 1, 2, ...
std::shared_ptr<tickmark::ContinuousSeries> Prices(int n) {
  auto s = std::make_shared<tickmark::ContinuousSeries>();
  s->XValues.resize(static_cast<std::size_t>(n));
  s->YValues.resize(static_cast<std::size_t>(n));
  double price = 100;
  unsigned state = 12345;
  for (int i = 0; i < n; ++i) {
    state = state * 1664525u + 1013904223u;
    price += (static_cast<double>(state >> 8) / (1 << 24) - 0.5) * 2;
    s->XValues[static_cast<std::size_t>(i)] = i;
    s->YValues[static_cast<std::size_t>(i)] = price;
  }
  return s;
}

// The chart's range pass over a line series: every point, tracking the bounds.
template <class S>
void RangePass(const S& s, double& lo, double& hi) {
  const int n = s.Len();
  for (int i = 0; i < n; ++i) {
    const auto [x, y] = s.GetValues(i);
    lo = std::min(lo, y);
    hi = std::max(hi, y);
    benchmark::DoNotOptimize(x);
  }
}

// The same for a band series: both bands count.
void RangePass(const tickmark::BollingerBandsSeries& s, double& lo, double& hi) {
  const int n = s.Len();
  for (int i = 0; i < n; ++i) {
    const auto [x, upper, lower] = s.GetBoundedValues(i);
    lo = std::min(lo, lower);
    hi = std::max(hi, upper);
    benchmark::DoNotOptimize(x);
  }
}

// Range pass, then drawing pass, of the series make(prices) returns, made fresh for every render
// (so an EMA computes its cache inside the measurement).
template <class Make>
void ChartReads(benchmark::State& state, Make make) {
  const int n = static_cast<int>(state.range(0));
  const auto prices = Prices(n);
  const tickmark::Style defaults{.StrokeWidth = 1, .StrokeColor = tickmark::ColorBlack};
  const Box canvas = tickmark::NewBox(0, 0, 1000, 400);
  NullRenderer r;
  for (auto _ : state) {
    const auto series = make(prices);
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    RangePass(*series, lo, hi);
    tickmark::ContinuousRange xr({.Min = 0, .Max = n - 1.0, .Domain = 1000});
    tickmark::ContinuousRange yr({.Min = lo, .Max = hi, .Domain = 400});
    series->Render(r, canvas, xr, yr, defaults);
  }
  benchmark::DoNotOptimize(r.Sink());
  state.counters["per_point"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

template <class S>
std::shared_ptr<S> Over(const std::shared_ptr<tickmark::ContinuousSeries>& prices) {
  return tickmark::Make<S>({.InnerSeries = prices});
}

// The plain price series itself, for reference: one read per point and pass.
void BM_PlainChartReads(benchmark::State& state) {
  ChartReads(state, [](const auto& prices) { return prices; });
}
// 17 inner reads per SMA read (a window of period 16 holds 17 values).
void BM_SMAChartReads(benchmark::State& state) {
  ChartReads(state, Over<tickmark::SMASeries>);
}
void BM_EMAChartReads(benchmark::State& state) {
  ChartReads(state, Over<tickmark::EMASeries>);
}
void BM_BandsChartReads(benchmark::State& state) {
  ChartReads(state, Over<tickmark::BollingerBandsSeries>);
}
BENCHMARK(BM_PlainChartReads)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SMAChartReads)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EMAChartReads)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BandsChartReads)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Passes over a Bollinger series whose window has been filled once: "allocs_per_read" counts the
// allocations of the reads (0 when the window is reused), "per_point" the time per read.
void BM_BandsWarmReads(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto prices = Prices(n);
  tickmark::BollingerBandsSeries series({.InnerSeries = prices});
  double lo = 0;
  double hi = 0;
  RangePass(series, lo, hi);  // warm: the window exists
  long counted = 0;
  for (auto _ : state) {
    const long before = allocations.load(std::memory_order_relaxed);
    RangePass(series, lo, hi);
    counted += allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs_per_read"] = benchmark::Counter(
      static_cast<double>(counted) / (static_cast<double>(state.iterations()) * n));
  state.counters["per_point"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_BandsWarmReads)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
