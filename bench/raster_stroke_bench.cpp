// Stroking a long polyline into a 1024 x 400 image, width 1: our raster graphic context (path
// building, flattening, stroking, rasterising and painting) side by side with Cairo
// (cairo_move_to / cairo_line_to / cairo_stroke, default antialiasing) on the same points.
// Cairo also computes joins (miter by default); our stroker draws none.
//
// Two shapes of series:
// - Walk: a price-like random walk on a slow wave, steps shrinking as 1/sqrt(n) so the line spans
//   about the same height whatever the count (the shape of real data at any density).
// - Scribble: a slow wave with 40 pixels of jitter at every point, as in stroke_bench: at a
//   million points the stroke crosses about 20 rows per point, the rasteriser's worst case.
//
// "per_point" is the time per polyline point; "maxrss_MB" is the process's peak resident memory so
// far (read it in a run filtered to one benchmark, e.g. --benchmark_filter=Ours_Walk/1000000).

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tickmark/drawing/image.hpp"
#include "tickmark/drawing/internal/raster_graphic_context.hpp"

namespace {

using namespace tickmark::drawing;

constexpr int kWidth = 1024;
constexpr int kHeight = 400;

struct Polyline {
  std::vector<double> X, Y;
};

enum class Shape { kWalk, kScribble };

Polyline Series(std::int64_t n, Shape shape) {
  Polyline p;
  p.X.reserve(static_cast<std::size_t>(n));
  p.Y.reserve(static_cast<std::size_t>(n));
  std::uint32_t seed = 12345;
  const double step = 100 / std::sqrt(static_cast<double>(n));
  double walk = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double jitter = static_cast<double>(seed >> 8) / 16777216.0 - 0.5;  // [-0.5, 0.5)
    const double t = static_cast<double>(i) / static_cast<double>(n);
    const double wave = 200 + 100 * std::sin(t * 6);
    walk += jitter * step * 3.4;  // about step per point in standard deviation
    p.X.push_back(kWidth * t);
    p.Y.push_back(shape == Shape::kWalk ? wave + walk : wave + 40 * jitter);
  }
  return p;
}

void Report(benchmark::State& state) {
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["maxrss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_Ours(benchmark::State& state, Shape shape) {
  const Polyline line = Series(state.range(0), shape);
  RGBAImage img = NewRGBAImage(kWidth, kHeight);
  auto gc = NewRasterGraphicContext(img);
  gc->SetStrokeColor({0, 116, 217, 255});
  gc->SetLineWidth(1);
  for (auto _ : state) {
    gc->MoveTo(line.X[0], line.Y[0]);
    for (std::size_t i = 1; i < line.X.size(); ++i)
      gc->LineTo(line.X[i], line.Y[i]);
    gc->Stroke();
  }
  benchmark::DoNotOptimize(img.Pix.data());
  Report(state);
}

void BM_Cairo(benchmark::State& state, Shape shape) {
  const Polyline line = Series(state.range(0), shape);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgba(cr, 0, 116 / 255.0, 217 / 255.0, 1);
  cairo_set_line_width(cr, 1);
  for (auto _ : state) {
    cairo_move_to(cr, line.X[0], line.Y[0]);
    for (std::size_t i = 1; i < line.X.size(); ++i)
      cairo_line_to(cr, line.X[i], line.Y[i]);
    cairo_stroke(cr);
  }
  cairo_surface_flush(surface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  Report(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Ours, Walk, Shape::kWalk)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Cairo, Walk, Shape::kWalk)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Ours, Scribble, Shape::kScribble)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Cairo, Scribble, Shape::kScribble)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
