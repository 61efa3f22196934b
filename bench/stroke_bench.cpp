// The geometric front end on a chart-sized polyline: flattening alone, flattening and stroking,
// and flattening, dashing and stroking, each into a sink that only counts. The stroke chain is the
// one a raster stroke uses: Flatten -> [DashVertexConverter] -> LineStroker -> Transformer -> sink.
// "per_point" is the time per polyline point. The dashed variant lends the stroker a scratch
// vector, as a graphic context does.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tickmark/drawing/internal/dasher.hpp"
#include "tickmark/drawing/internal/flattener.hpp"
#include "tickmark/drawing/internal/path.hpp"
#include "tickmark/drawing/internal/stroker.hpp"
#include "tickmark/drawing/internal/transformer.hpp"

namespace {

using namespace tickmark::drawing;

// Counts calls and sums coordinates, so that nothing upstream can be optimised away.
class CountingSink final : public Flattener {
 public:
  std::int64_t calls = 0;
  double sum = 0;

  void MoveTo(double x, double y) override {
    ++calls;
    sum += x + y;
  }
  void LineTo(double x, double y) override {
    ++calls;
    sum += x + y;
  }
  void LineJoin() override {}
  void Close() override {}
  void End() override { ++calls; }
};

// A price-like series across a 1024 x 400 chart: a slow wave plus a deterministic jitter.
Path Series(std::int64_t n) {
  Path p;
  p.Components.reserve(static_cast<std::size_t>(n));
  p.Points.reserve(static_cast<std::size_t>(2 * n));
  std::uint32_t seed = 12345;
  for (std::int64_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double jitter = static_cast<double>(seed >> 8) / 16777216.0 - 0.5;
    const double x = 1024.0 * static_cast<double>(i) / static_cast<double>(n);
    const double y =
        200 + 120 * std::sin(static_cast<double>(i) * 6.0 / static_cast<double>(n)) + 40 * jitter;
    if (i == 0) {
      p.MoveTo(x, y);
    } else {
      p.LineTo(x, y);
    }
  }
  return p;
}

void Report(benchmark::State& state, const CountingSink& sink) {
  benchmark::DoNotOptimize(sink.sum);
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["out_calls"] =
      static_cast<double>(sink.calls) / static_cast<double>(state.iterations());
}

void BM_Flatten(benchmark::State& state) {
  const Path p = Series(state.range(0));
  CountingSink sink;
  for (auto _ : state)
    Flatten(p, sink, 1);
  Report(state, sink);
}

enum class Chain { kStroke, kStrokeScratch, kDashStroke };

// Flatten -> [dasher] -> stroker -> identity transform -> sink, with a new stroker per pass as a
// graphic context builds one per stroke. kStroke lets the stroker grow its own buffer each pass;
// the other two lend it one scratch vector, as a graphic context does.
void BM_Chain(benchmark::State& state, Chain chain) {
  const Path p = Series(state.range(0));
  const std::vector<double> dash = {5, 3};
  CountingSink sink;
  std::vector<double> scratch;
  for (auto _ : state) {
    Transformer toPixels(NewIdentityMatrix(), sink);
    if (chain == Chain::kStroke) {
      LineStroker stroker(toPixels);
      stroker.HalfLineWidth = 1;
      Flatten(p, stroker, 1);
      continue;
    }
    LineStroker stroker(toPixels, scratch);
    stroker.HalfLineWidth = 1;
    if (chain == Chain::kDashStroke) {
      DashVertexConverter dasher(dash, 0, stroker);
      Flatten(p, dasher, 1);
    } else {
      Flatten(p, stroker, 1);
    }
  }
  Report(state, sink);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Flatten)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Chain, FlattenStroke, Chain::kStroke)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Chain, FlattenStrokeScratch, Chain::kStrokeScratch)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Chain, FlattenDashStroke, Chain::kDashStroke)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
