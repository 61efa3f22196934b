// PNG encoding of a typical chart against bare deflate and Cairo's PNG writer.
//
// The deflate benchmarks take the same unfiltered RGB scanlines (a filter byte, then the pixels)
// the encoder compresses: the encoder's own deflate alone, and for reference zlib and libdeflate at
// a few levels, each in one call.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstring>
#include <ostream>
#include <utility>
#include <vector>

#include "bench/counting_buffer.hpp"
#include "bench/synthetic_chart.hpp"
#include "tickmark/drawing/internal/deflate/scanline_deflate.hpp"
#include "tickmark/drawing/internal/png.hpp"

namespace {

// Shared timing loop of the encoder benchmarks. Each pass builds a fresh counting buffer, so the
// reported bytes are the size of one PNG and not a sum over the iterations.
void EncodeImage(benchmark::State& state, const bench::RGBAImage& img) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    bench::CountingBuffer buf;
    std::ostream out(&buf);
    tickmark::drawing::EncodePNG(img, out);
    bytes = buf.Count;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_EncodePNG(benchmark::State& state) {
  EncodeImage(state, bench::ChartImage());
}
BENCHMARK(BM_EncodePNG)->Unit(benchmark::kMillisecond);

void BM_EncodePNGTransparent(benchmark::State& state) {
  EncodeImage(state, bench::ChartImage(false));
}
BENCHMARK(BM_EncodePNGTransparent)->Unit(benchmark::kMillisecond);

// The chart deflated in stripes on several threads (PNGEncodeOptions::Threads), and a smaller
// 512 x 200 crop of it, for where extra threads start to pay.
void BM_EncodePNGThreads(benchmark::State& state) {
  bench::RGBAImage img = bench::ChartImage();
  // The second argument, named "full", picks the image: 0 encodes the crop, 1 the whole chart.
  if (state.range(1) == 0) {
    bench::RGBAImage crop = tickmark::drawing::NewRGBAImage(512, 200);
    // Copies source rows 100 to 299, the first 512 pixels of each, so the chart must be at least
    // 512 wide and 300 high. The copy goes row by row because the wider source has a longer
    // stride.
    for (int y = 0; y < crop.Height; ++y)
      std::memcpy(crop.At(0, y), img.At(0, y + 100), crop.Stride());
    img = std::move(crop);
  }
  const tickmark::drawing::PNGEncodeOptions options{.Threads = static_cast<int>(state.range(0))};
  std::size_t bytes = 0;
  for (auto _ : state) {
    bench::CountingBuffer buf;
    std::ostream out(&buf);
    tickmark::drawing::EncodePNG(img, out, options);
    bytes = buf.Count;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
// Six runs, every thread count with both image sizes. Wall time is what counts here: by default
// the library goes by the main thread's CPU time, which leaves out work done on other threads.
BENCHMARK(BM_EncodePNGThreads)
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->ArgNames({"threads", "full"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The unfiltered RGB scanlines of the chart, as the encoder hands them to deflate.
std::vector<unsigned char> Scanlines() {
  const auto img = bench::ChartImage();
  std::vector<unsigned char> rows;
  // Three bytes a pixel plus the filter byte: a row 1024 pixels wide takes 3073 bytes.
  rows.reserve(static_cast<std::size_t>(img.Width * 3 + 1) * img.Height);
  for (int y = 0; y < img.Height; ++y) {
    // Filter type 0 is PNG's "None": the pixel bytes follow as they are.
    rows.push_back(0);
    // Takes the first three of a pixel's four bytes and leaves the alpha out.
    for (int x = 0; x < img.Width; ++x)
      rows.insert(rows.end(), img.At(x, y), img.At(x, y) + 3);
  }
  return rows;
}

void BM_DeflateScanlines(benchmark::State& state) {
  const auto rows = Scanlines();
  const auto img = bench::ChartImage();
  // Divides exactly, since Scanlines gives every row the same length.
  const std::size_t rowBytes = rows.size() / static_cast<std::size_t>(img.Height);
  tickmark::drawing::ScanlineDeflate deflate;
  std::vector<unsigned char> out;
  for (auto _ : state) {
    // Clearing keeps the vector's capacity, so later passes can reuse the memory of the first.
    out.clear();
    deflate.Start(rowBytes, 3, out);
    for (std::size_t at = 0; at < rows.size(); at += rowBytes) {
      // Each row is written into the space NextRow returns and then committed, between one Start
      // and one Finish per stream.
      std::memcpy(deflate.NextRow(), rows.data() + at, rowBytes);
      deflate.CommitRow();
    }
    deflate.Finish(true);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_DeflateScanlines)->Unit(benchmark::kMillisecond);

void BM_DeflateZlib(benchmark::State& state) {
  const auto rows = Scanlines();
  std::vector<unsigned char> out(compressBound(rows.size()));
  uLongf n = 0;
  for (auto _ : state) {
    // compress2 reads n as the room available and overwrites it with the compressed size, so it is
    // set back before each call; otherwise the next pass would be offered only the previous
    // result's length.
    n = out.size();
    compress2(out.data(), &n, rows.data(), rows.size(), static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(n);
}
BENCHMARK(BM_DeflateZlib)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_DeflateLibdeflate(benchmark::State& state) {
  const auto rows = Scanlines();
  // Allocated once outside the loop, so the timing covers compression without the compressor's
  // set-up. The output bound below is computed for this compressor, hence the order.
  libdeflate_compressor* c = libdeflate_alloc_compressor(static_cast<int>(state.range(0)));
  std::vector<unsigned char> out(libdeflate_zlib_compress_bound(c, rows.size()));
  std::size_t n = 0;
  for (auto _ : state) {
    // Writes the zlib format, as compress2 does, so the two byte counts compare directly.
    n = libdeflate_zlib_compress(c, rows.data(), rows.size(), out.data(), out.size());
    benchmark::DoNotOptimize(out.data());
  }
  libdeflate_free_compressor(c);
  state.counters["bytes"] = static_cast<double>(n);
}
BENCHMARK(BM_DeflateLibdeflate)->Arg(1)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);

// Cairo's write callback, called with one piece of the PNG at a time: it adds each length to the
// counter behind closure and drops the data.
cairo_status_t countBytes(void* closure, const unsigned char*, unsigned int n) {
  *static_cast<std::size_t*>(closure) += n;
  return CAIRO_STATUS_SUCCESS;
}

void BM_CairoPNG(benchmark::State& state) {
  // Cairo's ARGB32 is premultiplied too, a native-endian 32-bit word per pixel.
  const auto img = bench::ChartImage();
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, img.Width);
  std::vector<unsigned char> data(static_cast<std::size_t>(stride) * img.Height);
  for (int y = 0; y < img.Height; ++y) {
    for (int x = 0; x < img.Width; ++x) {
      const std::uint8_t* p = img.At(x, y);
      // Reorders R, G, B, A bytes into a word with alpha on top: 0, 116, 217, 255 becomes
      // 0xFF0074D9.
      const std::uint32_t v =
          std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
      std::memcpy(&data[static_cast<std::size_t>(y) * stride + x * 4], &v, 4);
    }
  }
  // The surface draws on data without copying it, so the vector has to outlive the surface.
  cairo_surface_t* s = cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_ARGB32,
                                                           img.Width, img.Height, stride);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The callback only adds, so the count restarts for each image.
    bytes = 0;
    cairo_surface_write_to_png_stream(s, countBytes, &bytes);
  }
  cairo_surface_destroy(s);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CairoPNG)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
