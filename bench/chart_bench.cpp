// The default 1024 x 400 line chart with shown x and y axes and one continuous series, rendered
// end to end (ranges, ticks, layout, drawing and Save) to SVG and to PNG for growing point counts.

#include <benchmark/benchmark.h>

#include <cmath>
#include <ostream>

#include <sys/resource.h>

#include "counting_buf.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/series/continuous_series.hpp"

namespace {

using bench::CountingBuf;

tickmark::Chart MakeChart(int points) {
  auto s = std::make_shared<tickmark::ContinuousSeries>();
  s->XValues.reserve(static_cast<std::size_t>(points));
  s->YValues.reserve(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    s->XValues.push_back(i);
    s->YValues.push_back(100 * std::sin(i * 0.01) + 0.001 * i);
  }
  return tickmark::Chart{.XAxis = {.Style = tickmark::StyleShow()},
                         .YAxis = {.Style = tickmark::StyleShow()},
                         .Series = {s}};
}

void RenderChart(benchmark::State& state, const tickmark::RendererProvider& provider) {
  const tickmark::Chart chart = MakeChart(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    CountingBuf buf;
    std::ostream out(&buf);
    chart.Render(provider, out);
    bytes = buf.bytes;
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["output_bytes"] = static_cast<double>(bytes);
  // The process's peak resident size so far: run one benchmark alone (--benchmark_filter) to read
  // that benchmark's peak.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_ChartSVG(benchmark::State& state) {
  RenderChart(state, tickmark::SVG);
}
BENCHMARK(BM_ChartSVG)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ChartPNG(benchmark::State& state) {
  RenderChart(state, tickmark::PNG);
}
BENCHMARK(BM_ChartPNG)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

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
