// Whole renders of the charts of labelled values: a 7-slice pie at 1024 x 1024 and a 20-bar chart
// with both axes and labels at 1024 x 400, each from the record to the finished document.
#include <benchmark/benchmark.h>

#include <sstream>

#include "absl/strings/str_format.h"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/testing/pie_values_test.hpp"

namespace {

tickmark::PieChart Pie() {
  return {.Title = "Shares",
          .TitleStyle = tickmark::StyleShow(),
          .Values = tickmark::testing::SevenSlices()};
}

tickmark::BarChart Bars() {
  tickmark::BarChart chart{.Title = "Twenty bars",
                           .TitleStyle = tickmark::StyleShow(),
                           .XAxis = {.Show = true, .StrokeWidth = 1},
                           .YAxis = {.Style = {.Show = true, .StrokeWidth = 1}}};
  for (int i = 0; i < 20; ++i) {
    chart.Bars.push_back(
        {.Label = absl::StrFormat("bar number %d", i + 1), .Value = 3.0 + (i * 7) % 11});
  }
  return chart;
}

// Renders chart with provider into a reused string stream; reports bytes written.
template <class Chart>
void RenderLoop(benchmark::State& state, const Chart& chart,
                const tickmark::RendererProvider& provider) {
  std::ostringstream out;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    out.str("");
    chart.Render(provider, out);
    bytes += static_cast<std::int64_t>(out.tellp());
  }
  state.SetBytesProcessed(bytes);
}

void BM_PieSvg(benchmark::State& state) {
  RenderLoop(state, Pie(), tickmark::SVG);
}
BENCHMARK(BM_PieSvg)->Unit(benchmark::kMicrosecond);

void BM_BarSvg(benchmark::State& state) {
  RenderLoop(state, Bars(), tickmark::SVG);
}
BENCHMARK(BM_BarSvg)->Unit(benchmark::kMicrosecond);

void BM_PiePng(benchmark::State& state) {
  RenderLoop(state, Pie(), tickmark::PNG);
}
BENCHMARK(BM_PiePng)->Unit(benchmark::kMillisecond);

void BM_BarPng(benchmark::State& state) {
  RenderLoop(state, Bars(), tickmark::PNG);
}
BENCHMARK(BM_BarPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
