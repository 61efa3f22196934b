// SVG output speed: one long path, as a dense line series produces.
#include <benchmark/benchmark.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "tickmark/backend/renderer.hpp"

namespace {

constexpr int kLines = 100000;

// An output stream into a string that keeps its capacity from one document to the next, as a
// server reusing its response buffer would.
class MemoryBuffer : public std::streambuf {
 public:
  void clear() { data_.clear(); }
  [[nodiscard]] const std::string& data() const { return data_; }

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    data_.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof()))
      data_.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }

 private:
  std::string data_;
};

void draw(tickmark::Renderer& r) {
  r.SetStrokeColor(tickmark::Color{0, 116, 217, 255});
  r.SetStrokeWidth(1);
  r.MoveTo(0, 200);
  for (int i = 1; i <= kLines; ++i)
    r.LineTo(i % 1024, 50 + (i * 37) % 300);
  r.Stroke();
}

// A new renderer per document: building the path, painting it and saving into a memory stream.
void BM_SvgLongPath(benchmark::State& state) {
  MemoryBuffer buffer;
  std::ostream out(&buffer);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    buffer.clear();
    auto r = tickmark::SVG(1024, 400);
    draw(*r);
    r->Save(out);
    bytes += static_cast<std::int64_t>(buffer.data().size());
    benchmark::DoNotOptimize(buffer.data().data());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SvgLongPath)->Unit(benchmark::kMillisecond);

// The same into a fresh std::ostringstream each time, which grows its buffer as it goes.
void BM_SvgLongPathFreshStringStream(benchmark::State& state) {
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
BENCHMARK(BM_SvgLongPathFreshStringStream)->Unit(benchmark::kMillisecond);

// Save alone, of a document already drawn.
void BM_SvgSave(benchmark::State& state) {
  auto r = tickmark::SVG(1024, 400);
  draw(*r);
  MemoryBuffer buffer;
  std::ostream out(&buffer);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    buffer.clear();
    r->Save(out);
    bytes += static_cast<std::int64_t>(buffer.data().size());
    benchmark::DoNotOptimize(buffer.data().data());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SvgSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
