// Rasteriser and painter throughput.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "bench/synthetic_chart.hpp"

namespace {

using namespace tickmark::drawing;

// Counts spans and covered pixels, painting nothing: the rasteriser's own cost.
class CountingPainter final : public Painter {
 public:
  std::size_t Pixels = 0;
  void Paint(std::span<const Span> spans, bool) override {
    for (const Span& s : spans)
      Pixels += static_cast<std::size_t>(s.X1 - s.X0);
  }
  void SetColor(Color) override {}
};

struct Pt {
  Fixed26 X, Y;
};

// A closed polygon of n edges around the centre of a size x size target, its radius jumping at
// random between minRadius and maxRadius from vertex to vertex.
std::vector<Pt> StarPolygon(int n, double size, double minRadius, double maxRadius) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> radius(minRadius, maxRadius);
  std::vector<Pt> pts;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * std::numbers::pi * i / n, r = radius(rng);
    pts.push_back({ToFixed26(size / 2 + r * std::cos(t)), ToFixed26(size / 2 + r * std::sin(t))});
  }
  return pts;
}

void rasterizePolygon(benchmark::State& state, const std::vector<Pt>& pts, int size) {
  Rasterizer r(size, size);
  r.SetNonZero(true);
  CountingPainter painter;
  for (auto _ : state) {
    r.Start(pts[0].X, pts[0].Y);
    for (std::size_t i = 1; i < pts.size(); ++i)
      r.Add(pts[i].X, pts[i].Y);
    r.Rasterize(painter);
    r.Clear();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pts.size()));
  state.counters["ns/edge"] = benchmark::Counter(
      static_cast<double>(pts.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 100k edges crossing about 50 rows each: the cell walk and the sort dominate.
void BM_RasterizeRandomStar(benchmark::State& state) {
  rasterizePolygon(state, StarPolygon(100000, 1024, 300, 500), 1024);
}
BENCHMARK(BM_RasterizeRandomStar)->Unit(benchmark::kMillisecond);

// 100k short edges (a flattened curve): the per-edge overhead dominates.
void BM_RasterizeFineCircle(benchmark::State& state) {
  rasterizePolygon(state, StarPolygon(100000, 1024, 450, 450), 1024);
}
BENCHMARK(BM_RasterizeFineCircle)->Unit(benchmark::kMillisecond);

// The filled area under a noisy series on a large image: n vertices alternating between the top
// and the bottom row across the width, closed along the bottom. Every row holds a cell for each
// edge, spread over the whole width, so grouping and ordering the cells of a row dominates.
std::vector<Pt> NoisyFill(int n, int size) {
  std::vector<Pt> pts;
  for (int i = 0; i < n; ++i) {
    const double x = static_cast<double>(size) * i / (n - 1);
    pts.push_back({ToFixed26(x), ToFixed26(i % 2 == 0 ? 1.5 : size - 1.5)});
  }
  pts.push_back({ToFixed26(size), ToFixed26(size)});
  pts.push_back({0, ToFixed26(size)});
  return pts;
}

void BM_RasterizeNoisyFill(benchmark::State& state) {
  const int size = static_cast<int>(state.range(1));
  rasterizePolygon(state, NoisyFill(static_cast<int>(state.range(0)), size), size);
}
BENCHMARK(BM_RasterizeNoisyFill)
    ->Args({1000, 4096})
    ->Args({4000, 8192})
    ->ArgNames({"points", "size"})
    ->Unit(benchmark::kMillisecond);

// The whole synthetic chart: rasterising and painting.
void BM_DrawChart(benchmark::State& state) {
  RGBAImage img = NewRGBAImage(1024, 400);
  RGBAPainter p(img);
  Rasterizer r(img.Width, img.Height);
  for (auto _ : state)
    bench::DrawChart(img, r, p);
}
BENCHMARK(BM_DrawChart)->Unit(benchmark::kMicrosecond);

// Painting 1024-pixel spans: opaque fill (alpha 255) and blending (alpha 128).
void BM_PaintSpans(benchmark::State& state) {
  RGBAImage img = NewRGBAImage(1024, 400);
  RGBAPainter p(img);
  p.SetColor({0, 116, 217, 255});
  std::vector<Span> spans;
  for (int y = 0; y < img.Height; ++y) {
    spans.push_back({y, 0, img.Width, static_cast<std::uint8_t>(state.range(0))});
  }
  for (auto _ : state) {
    p.Paint(spans, true);
    benchmark::DoNotOptimize(img.Pix.data());
  }
  state.SetItemsProcessed(state.iterations() * img.Width * img.Height);
}
BENCHMARK(BM_PaintSpans)->Arg(255)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
