// The gallery's line chart written as SVG with <text> elements and as self-contained SVG (text as
// glyph outlines). Budgets: the self-contained document is at most 20 KB larger and takes at most
// twice as long to write; BM_SelfContainedSvgBudget fails when the size budget is broken, and the
// two timings show the time budget.
#include <benchmark/benchmark.h>

#include <ostream>

#include "bench/counting_buffer.hpp"
#include "line_chart.hpp"
#include "tickmark/backend/renderer.hpp"

namespace {

constexpr std::size_t kSizeBudget = 20 * 1024;

std::size_t DocumentBytes(const tickmark::Chart& chart, const tickmark::RendererProvider& p) {
  bench::CountingBuffer buf;
  std::ostream out(&buf);
  chart.Render(p, out);
  return buf.Count;
}

// The whole render of the chart (layout, drawing and Save) into a stream that keeps nothing.
void RenderLineChart(benchmark::State& state, const tickmark::RendererProvider& provider) {
  const tickmark::Chart chart = examples::LineChart();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = DocumentBytes(chart, provider);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
}

void BM_LineChartTextSvg(benchmark::State& state) {
  RenderLineChart(state, tickmark::SVG);
}
BENCHMARK(BM_LineChartTextSvg)->Unit(benchmark::kMicrosecond);

void BM_LineChartSelfContainedSvg(benchmark::State& state) {
  RenderLineChart(state, tickmark::SelfContainedSVG);
}
BENCHMARK(BM_LineChartSelfContainedSvg)->Unit(benchmark::kMicrosecond);

// The size budget, checked once per run: reports both sizes and their difference.
void BM_SelfContainedSvgBudget(benchmark::State& state) {
  const tickmark::Chart chart = examples::LineChart();
  const std::size_t text = DocumentBytes(chart, tickmark::SVG);
  const std::size_t outlines = DocumentBytes(chart, tickmark::SelfContainedSVG);
  for (auto _ : state)
    benchmark::DoNotOptimize(outlines);
  state.counters["text_bytes"] = static_cast<double>(text);
  state.counters["self_contained_bytes"] = static_cast<double>(outlines);
  state.counters["extra_bytes"] = static_cast<double>(outlines) - static_cast<double>(text);
  if (outlines > text + kSizeBudget) {
    state.SkipWithError("the self-contained SVG is more than 20 KB larger than the text form");
  }
}
BENCHMARK(BM_SelfContainedSvgBudget)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
