// Ring buffer and polynomial fit costs: the per-read work of a Bollinger band series (slide the
// window, then its mean and standard deviation) and of a polynomial regression fit.

#include <benchmark/benchmark.h>

#include <vector>

#include "tickmark/matrix/poly.hpp"
#include "tickmark/seq/buffer.hpp"
#include "tickmark/seq/random.hpp"
#include "tickmark/seq/seq.hpp"

namespace {

using tickmark::seq::Buffer;

// A full window of the given period, its values already wrapped around the storage.
Buffer WarmWindow(int period) {
  Buffer window = tickmark::seq::NewBufferWithCapacity(period);
  for (int i = 0; i < period + period / 2; ++i) {
    if (window.Len() >= period) window.Dequeue();
    window.Enqueue(i);
  }
  return window;
}

// One slide of a full window: drop the oldest, append the newest.
void BM_BufferSlide(benchmark::State& state) {
  const int period = static_cast<int>(state.range(0));
  Buffer window = WarmWindow(period);
  double v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(window.Dequeue());
    window.Enqueue(v);
    v += 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BufferSlide)->Arg(16)->Arg(256);

// Enqueue into a buffer that starts empty, growth included (amortised over 4096 values).
void BM_BufferEnqueueGrowing(benchmark::State& state) {
  for (auto _ : state) {
    Buffer b;
    for (int i = 0; i < 4096; ++i)
      b.Enqueue(i);
    benchmark::DoNotOptimize(b.Len());
  }
  state.SetItemsProcessed(state.iterations() * 4096);
}
BENCHMARK(BM_BufferEnqueueGrowing);

// The Bollinger step: slide, then the window's mean and population standard deviation.
void BM_BufferSlideMeanStdDev(benchmark::State& state) {
  const int period = static_cast<int>(state.range(0));
  Buffer window = WarmWindow(period);
  double v = 0;
  for (auto _ : state) {
    window.Dequeue();
    window.Enqueue(v);
    benchmark::DoNotOptimize(window.Average());
    benchmark::DoNotOptimize(window.StdDev());
    v += 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BufferSlideMeanStdDev)->Arg(16)->Arg(256);

// The same statistics read through the generic Seq wrapper (a virtual call per value).
void BM_SeqMeanStdDevOverBuffer(benchmark::State& state) {
  const int period = static_cast<int>(state.range(0));
  Buffer window = WarmWindow(period);
  const tickmark::seq::Seq s = tickmark::seq::New(window);
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Average());
    benchmark::DoNotOptimize(s.StdDev());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeqMeanStdDevOverBuffer)->Arg(16)->Arg(256);

// A degree-3 least-squares fit over n points of a noisy cubic.
void BM_PolyDegree3(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> noise = tickmark::seq::RandomValuesWithMax(n, 1, 1);
  std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = static_cast<double>(i) / 1000;
    x[i] = t;
    y[i] = 3 - 2 * t + 0.5 * t * t - 0.01 * t * t * t + noise[i];
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(tickmark::matrix::Poly(x, y, 3));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PolyDegree3)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
