// Text measurement and font parsing costs.
#include <benchmark/benchmark.h>

#include <string>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/font/internal/roboto.hpp"

namespace {

// A 12-character axis label measured through the SVG renderer, as chart layout does.
void BM_SvgMeasureText(benchmark::State& state) {
  auto r = tickmark::SVG(1024, 400);
  r->SetFont(tickmark::GetDefaultFont());
  r->SetFontSize(10);
  const std::string label = "Jan 15, 2024";
  for (auto _ : state) {
    benchmark::DoNotOptimize(r->MeasureText(label));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SvgMeasureText);

void BM_MeasureString(benchmark::State& state) {
  const auto font = tickmark::GetDefaultFont();
  const std::string label = "Jan 15, 2024";
  for (auto _ : state) {
    benchmark::DoNotOptimize(font->MeasureString(label, 10, 92));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeasureString);

void BM_LoadOutline(benchmark::State& state) {
  const auto font = tickmark::GetDefaultFont();
  const tickmark::GlyphIndex g = font->Index('g');
  tickmark::GlyphOutline outline;
  for (auto _ : state) {
    font->LoadOutline(960, g, outline);
    benchmark::DoNotOptimize(outline.Points.data());
  }
}
BENCHMARK(BM_LoadOutline);

void BM_ParseDefaultFontBytes(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tickmark::ParseFont(tickmark::roboto::Roboto));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(tickmark::roboto::Roboto.size()));
}
BENCHMARK(BM_ParseDefaultFontBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
