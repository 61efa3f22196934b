// Charts summarising raw samples against the same pictures drawn from values already computed:
// a histogram of 10,000,000 samples and box plots of 100 categories of 10,000 samples, at
// 1024 x 400 to PNG. "Raw" renders a fresh series each time (binning or summarising included);
// "Precomputed" renders a series whose bins or summaries were computed before, which draws the
// same picture from them.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

namespace {

const std::vector<double>& Samples(std::size_t n) {
  static const std::vector<double> samples = [n] {
    examples::Lcg g(1);
    std::vector<double> out(n);
    for (double& v : out)
      v = 50 + 12 * examples::Normal(g);
    return out;
  }();
  return samples;
}

std::vector<tickmark::BoxPlotCategory> Categories() {
  examples::Lcg g(2);
  std::vector<tickmark::BoxPlotCategory> out(100);
  for (std::size_t k = 0; k < out.size(); ++k) {
    out[k].Label = std::to_string(k);
    out[k].Samples.resize(10000);
    for (double& v : out[k].Samples)
      v = static_cast<double>(k % 7) + examples::Normal(g);
  }
  return out;
}

tickmark::Chart ChartOf(std::shared_ptr<tickmark::Series> s) {
  return {.XAxis = {.Style = tickmark::StyleShow()},
          .YAxis = {.Style = tickmark::StyleShow()},
          .Series = {std::move(s)}};
}

void Render(const tickmark::Chart& chart) {
  std::ostringstream out;
  chart.Render(tickmark::PNG, out);
  benchmark::DoNotOptimize(out.tellp());
}

void BM_Histogram10MRaw(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = tickmark::Make<tickmark::SampleHistogramSeries>({.Samples = Samples(10000000)});
    state.ResumeTiming();
    Render(ChartOf(s));
    state.PauseTiming();
    s.reset();  // freeing 80 MB is not part of the render
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Histogram10MRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Histogram10MPrecomputed(benchmark::State& state) {
  auto s = tickmark::Make<tickmark::SampleHistogramSeries>({.Samples = Samples(10000000)});
  (void)s->GetBars();
  const tickmark::Chart chart = ChartOf(s);
  for (auto _ : state)
    Render(chart);
}
BENCHMARK(BM_Histogram10MPrecomputed)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoxPlots100x10kRaw(benchmark::State& state) {
  const auto categories = Categories();
  for (auto _ : state) {
    state.PauseTiming();
    auto s = tickmark::Make<tickmark::BoxPlotSeries>({.Categories = categories});
    state.ResumeTiming();
    Render(ChartOf(s));
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BoxPlots100x10kRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoxPlots100x10kPrecomputed(benchmark::State& state) {
  auto s = tickmark::Make<tickmark::BoxPlotSeries>({.Categories = Categories()});
  (void)s->GetStats();
  const tickmark::Chart chart = ChartOf(s);
  for (auto _ : state)
    Render(chart);
}
BENCHMARK(BM_BoxPlots100x10kPrecomputed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
