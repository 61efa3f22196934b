// SVG output speed: one long path, as a dense line series produces.
#include <benchmark/benchmark.h>

#include <sstream>

#include "tickmark/renderer.hpp"

namespace {

constexpr int kLines = 100000;

void draw(tickmark::Renderer& r) {
  r.SetStrokeColor(tickmark::Color{0, 116, 217, 255});
  r.SetStrokeWidth(1);
  r.MoveTo(0, 200);
  for (int i = 1; i <= kLines; ++i)
    r.LineTo(i % 1024, 50 + (i * 37) % 300);
  r.Stroke();
}

// Building the path, painting it and saving the document into a memory stream.
void BM_SvgLongPath(benchmark::State& state) {
  std::int64_t bytes = 0;
  for (auto _ : state) {
    auto r = tickmark::SVG(1024, 400);
    draw(*r);
    std::ostringstream out;
    r->Save(out);
    bytes += static_cast<std::int64_t>(out.view().size());
    benchmark::DoNotOptimize(out.view().data());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SvgLongPath)->Unit(benchmark::kMillisecond);

// Save alone, of a document already drawn.
void BM_SvgSave(benchmark::State& state) {
  auto r = tickmark::SVG(1024, 400);
  draw(*r);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    r->Save(out);
    bytes += static_cast<std::int64_t>(out.view().size());
    benchmark::DoNotOptimize(out.view().data());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SvgSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
