// Text measurement and font parsing costs.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/font/internal/roboto.hpp"

namespace {

// Measures text through renderer r with the default font at 10 points on every iteration.
void RunMeasureText(benchmark::State& state, tickmark::Renderer& r, const std::string& text) {
  r.SetFont(tickmark::GetDefaultFont());
  r.SetFontSize(10);
  for (auto _ : state) {
    benchmark::DoNotOptimize(r.MeasureText(text));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// A 12-character axis label measured through the SVG renderer, as chart layout does.
void BM_SvgMeasureText(benchmark::State& state) {
  RunMeasureText(state, *tickmark::SVG(1024, 400), "Jan 15, 2024");
}
BENCHMARK(BM_SvgMeasureText);

// The same label measured through the PNG renderer (ink boxes of the glyphs), at 92 DPI.
void BM_PngMeasureText(benchmark::State& state) {
  const auto r = tickmark::PNG(1024, 400);
  r->SetDPI(92);
  RunMeasureText(state, *r, "Jan 15, 2024");
}
BENCHMARK(BM_PngMeasureText);

// A 128 KiB label (a formatter's runaway output) measured through the PNG renderer.
void BM_PngMeasureLongText(benchmark::State& state) {
  std::string label;
  while (label.size() < 128 * 1024)
    label += "Jan 15, 2024 ";
  label.resize(128 * 1024);
  RunMeasureText(state, *tickmark::PNG(1024, 400), label);
}
BENCHMARK(BM_PngMeasureLongText)->Unit(benchmark::kMillisecond);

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
    benchmark::DoNotOptimize(tickmark::ParseFont(tickmark::internal::roboto::Roboto));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(tickmark::internal::roboto::Roboto.size()));
}
BENCHMARK(BM_ParseDefaultFontBytes)->Unit(benchmark::kMillisecond);

// Debian's Noto fonts (and the TrueType CJK fallback) as one fallback list; null when they are not
// installed (scripts/install-deps installs them).
std::shared_ptr<const tickmark::TrueTypeFont> NotoFonts() {
  static const std::shared_ptr<const tickmark::TrueTypeFont> fonts = [] {
    std::vector<std::shared_ptr<const tickmark::TrueTypeFont>> list;
    for (const char* path : {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                             "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
                             "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
                             "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"}) {
      std::ifstream in(path, std::ios::binary);
      const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
      if (bytes.empty()) return std::shared_ptr<const tickmark::TrueTypeFont>();
      list.push_back(tickmark::ParseFont(bytes));
    }
    return tickmark::FontWithFallbacks(std::move(list));
  }();
  return fonts;
}

// A label that goes through the shaper (HarfBuzz, FriBidi, fallback), measured through the PNG
// renderer as chart layout does.
void BM_PngMeasureShapedText(benchmark::State& state, const char* text) {
  const auto font = NotoFonts();
  if (!font) {
    state.SkipWithError("Noto fonts not installed");
    return;
  }
  const auto r = tickmark::PNG(1024, 400);
  r->SetFont(font);
  r->SetFontSize(10);
  const std::string label = text;
  for (auto _ : state) {
    benchmark::DoNotOptimize(r->MeasureText(label));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_PngMeasureShapedText, latin_noto, "Jan 15, 2024");
BENCHMARK_CAPTURE(BM_PngMeasureShapedText, arabic,
                  "\u0627\u0644\u0642\u0627\u0647\u0631\u0629 2024");
BENCHMARK_CAPTURE(BM_PngMeasureShapedText, devanagari, "\u0926\u093F\u0932\u094D\u0932\u0940 2024");
BENCHMARK_CAPTURE(BM_PngMeasureShapedText, cjk, "\u6771\u4EAC\u90FD 2024");

}  // namespace

BENCHMARK_MAIN();
