// The default 1024 x 400 line chart with shown x and y axes and one continuous series, rendered
// end to end (ranges, ticks, layout, drawing and Save) to SVG and to PNG for growing point counts.

#include <benchmark/benchmark.h>

#include <cmath>
#include <ostream>

#include <sys/resource.h>

#include "bench/counting_buffer.hpp"
#include "bench/default_chart.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/series/continuous_series.hpp"

namespace {

// How the benchmark chart differs from the default one: a noisy series alternates between
// extremes (every segment crosses the whole plot), keepAll turns the per-column point reduction
// off, round gives both axes round-number ticks, preset renders with the publication preset.
struct Variant {
  bool noisy = false;
  bool keepAll = false;
  bool round = false;
  bool preset = false;
};

tickmark::Chart MakeChart(int points, Variant v = {}) {
  auto s = std::make_shared<tickmark::ContinuousSeries>();
  s->Style.KeepAllPoints = v.keepAll;
  s->XValues.reserve(static_cast<std::size_t>(points));
  s->YValues.reserve(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    s->XValues.push_back(i);
    s->YValues.push_back(v.noisy ? (i % 2 == 0 ? 1 : -1) * (1000 + (i * 7919) % 1000)
                                 : 100 * std::sin(i * 0.01) + 0.001 * i);
  }
  const tickmark::TickOptions options{.Round = v.round};
  return tickmark::Chart{
      .Preset = v.preset ? tickmark::Preset::Publication : tickmark::Preset::Default,
      .XAxis = {.Style = tickmark::StyleShow(), .TickOptions = options},
      .YAxis = {.Style = tickmark::StyleShow(), .TickOptions = options},
      .Series = {s}};
}

// Renders chart, of state.range(0) points, once per iteration.
void Measure(benchmark::State& state, const tickmark::RendererProvider& provider,
             const tickmark::Chart& chart) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    bench::CountingBuffer buf;
    std::ostream out(&buf);
    chart.Render(provider, out);
    bytes = buf.Count;
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  // Counters are summed over a benchmark's threads; these are averaged, so that they read the same
  // on any thread count (the size of one output, the process's peak).
  state.counters["output_bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgThreads);
  // The process's peak resident size so far: run one benchmark alone (--benchmark_filter) to read
  // that benchmark's peak.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = benchmark::Counter(static_cast<double>(usage.ru_maxrss) / 1024,
                                                     benchmark::Counter::kAvgThreads);
}

void RenderChart(benchmark::State& state, const tickmark::RendererProvider& provider,
                 Variant v = {}) {
  Measure(state, provider, MakeChart(static_cast<int>(state.range(0)), v));
}

void BM_ChartSVG(benchmark::State& state) {
  RenderChart(state, tickmark::SVG);
}
BENCHMARK(BM_ChartSVG)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ChartPNG(benchmark::State& state) {
  RenderChart(state, tickmark::PNG);
}
BENCHMARK(BM_ChartPNG)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// Renders on several threads at once, each thread its own chart: items_per_second over the
// one-thread figure is how far throughput scales.
BENCHMARK(BM_ChartPNG)
    ->Name("BM_ChartPNGThreads")
    ->Arg(1000)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The dense scatter chart (bench/default_chart.hpp): every point a marker coloured by value, the
// PNG back-end stamping one rasterised marker.
void BM_ScatterPNG(benchmark::State& state) {
  Measure(state, tickmark::PNG, bench::ScatterChart(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ScatterPNG)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
void BM_ScatterSVG(benchmark::State& state) {
  Measure(state, tickmark::SVG, bench::ScatterChart(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ScatterSVG)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The smooth series at a million points is reduced per pixel column by default; these draw every
// point, the million-point cost without the reduction.
void BM_ChartSVGAllPoints(benchmark::State& state) {
  RenderChart(state, tickmark::SVG, {.keepAll = true});
}
BENCHMARK(BM_ChartSVGAllPoints)->Arg(1000000)->Unit(benchmark::kMillisecond);
void BM_ChartPNGAllPoints(benchmark::State& state) {
  RenderChart(state, tickmark::PNG, {.keepAll = true});
}
BENCHMARK(BM_ChartPNGAllPoints)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A noisy series, reduced per pixel column (the default) and drawn in full.
void BM_NoisyChartSVG(benchmark::State& state) {
  RenderChart(state, tickmark::SVG, {.noisy = true});
}
BENCHMARK(BM_NoisyChartSVG)->Arg(1000000)->Unit(benchmark::kMillisecond);
void BM_NoisyChartPNG(benchmark::State& state) {
  RenderChart(state, tickmark::PNG, {.noisy = true});
}
BENCHMARK(BM_NoisyChartPNG)->Arg(1000000)->Unit(benchmark::kMillisecond);
void BM_NoisyChartPNGAllPoints(benchmark::State& state) {
  RenderChart(state, tickmark::PNG, {.noisy = true, .keepAll = true});
}
BENCHMARK(BM_NoisyChartPNGAllPoints)->Arg(100000)->Unit(benchmark::kMillisecond);

// The default chart with round-number ticks on both axes, to compare with BM_ChartSVG and
// BM_ChartPNG.
void BM_ChartRoundTicksSVG(benchmark::State& state) {
  RenderChart(state, tickmark::SVG, {.round = true});
}
BENCHMARK(BM_ChartRoundTicksSVG)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ChartRoundTicksPNG(benchmark::State& state) {
  RenderChart(state, tickmark::PNG, {.round = true});
}
BENCHMARK(BM_ChartRoundTicksPNG)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The default chart with the publication preset (round and calendar ticks, grid lines, the room it
// reserves), to compare with BM_ChartSVG and BM_ChartPNG.
void BM_ChartPresetSVG(benchmark::State& state) {
  RenderChart(state, tickmark::SVG, {.preset = true});
}
BENCHMARK(BM_ChartPresetSVG)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ChartPresetPNG(benchmark::State& state) {
  RenderChart(state, tickmark::PNG, {.preset = true});
}
BENCHMARK(BM_ChartPresetPNG)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The PNG back-end without the encoding: the stream collects the raster image instead.
class ImageSink : public std::ostream, public tickmark::RGBACollector {
 public:
  ImageSink() : std::ostream(nullptr) {}
  void SetRGBA(const tickmark::drawing::RGBAImage& image) override {
    benchmark::DoNotOptimize(image.Pix.data());
  }
};

void BM_ChartRaster(benchmark::State& state) {
  const tickmark::Chart chart = MakeChart(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ImageSink sink;
    chart.Render(tickmark::PNG, sink);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChartRaster)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
