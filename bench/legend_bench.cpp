// A line chart of growing point counts rendered to SVG with no legend, with the default legend
// and with placed legends: "best" counts every drawn point per corner, outside right reserves its
// room before the layout, "best or outside" counts until every corner covers a point, then lays
// the chart out again with the room outside. The difference to the first is the legend's cost.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>

#include "bench/counting_buffer.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/series/continuous_series.hpp"

namespace {

tickmark::Chart MakeChart(int points) {
  auto s = std::make_shared<tickmark::ContinuousSeries>();
  s->Name = "prices";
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

// legend: none when empty, the default legend when placement is empty, else a placed one.
void RenderWithLegend(benchmark::State& state, bool legend,
                      std::optional<tickmark::LegendPlacement> placement) {
  tickmark::Chart chart = MakeChart(static_cast<int>(state.range(0)));
  if (legend) {
    chart.Elements.push_back(
        placement ? tickmark::Legend(chart, tickmark::LegendOptions{.Placement = *placement})
                  : tickmark::Legend(chart));
  }
  for (auto _ : state) {
    bench::CountingBuffer buf;
    std::ostream out(&buf);
    chart.Render(tickmark::SVG, out);
    benchmark::DoNotOptimize(buf.Count);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NoLegendSVG(benchmark::State& state) {
  RenderWithLegend(state, false, std::nullopt);
}
BENCHMARK(BM_NoLegendSVG)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_DefaultLegendSVG(benchmark::State& state) {
  RenderWithLegend(state, true, std::nullopt);
}
BENCHMARK(BM_DefaultLegendSVG)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_BestLegendSVG(benchmark::State& state) {
  RenderWithLegend(state, true, tickmark::LegendBest);
}
BENCHMARK(BM_BestLegendSVG)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_OutsideRightLegendSVG(benchmark::State& state) {
  RenderWithLegend(state, true, tickmark::LegendOutsideRight);
}
BENCHMARK(BM_OutsideRightLegendSVG)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_BestOrOutsideLegendSVG(benchmark::State& state) {
  RenderWithLegend(state, true, tickmark::LegendBestOrOutside);
}
BENCHMARK(BM_BestOrOutsideLegendSVG)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
