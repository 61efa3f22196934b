// Font bytes from the outside world: ParseFont either rejects them with tickmark::Error or gives a
// font whose every read (names, metrics, kerning, measurement, outlines) stays in bounds and
// returns consistent outlines.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <sstream>
#include <string>

#include "fuzz/fuzz_input.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/testing/output_check_test_util.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace {

using tickmark::GlyphIndex;
using tickmark::GlyphOutline;
using tickmark::TrueTypeFont;

// Contour ends rise strictly and the last one closes the point list.
void CheckOutline(const GlyphOutline& o) {
  std::int64_t prev = -1;
  for (const std::uint32_t end : o.ContourEnds) {
    FUZZ_CHECK(static_cast<std::int64_t>(end) > prev);
    FUZZ_CHECK(end < o.Points.size());
    prev = end;
  }
  if (!o.ContourEnds.empty()) FUZZ_CHECK(o.ContourEnds.back() + std::size_t{1} == o.Points.size());
}

void Exercise(const TrueTypeFont& font) {
  const std::string& name = font.FamilyName();
  FUZZ_CHECK(tickmark::util::SanitizeUtf8(name) == name);
  FUZZ_CHECK(font.UnitsPerEm() > 0);

  constexpr const char* kTexts[] = {"", "Hello, World! 0123456789", "AVAVAV To Ljp",
                                    "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xFE\xC0\x80"};
  constexpr double kSizes[][2] = {{12, 92},
                                  {10, 72},
                                  {0, 92},
                                  {-5, 92},
                                  {1e6, 1e6},
                                  {std::numeric_limits<double>::quiet_NaN(), 92},
                                  {12, std::numeric_limits<double>::infinity()}};
  for (const char* text : kTexts)
    for (const auto& s : kSizes)
      (void)font.MeasureString(text, s[0], s[1]);

  constexpr std::int64_t kScales[] = {981, 2048 * 64, 1,
                                      0,   -64,       std::numeric_limits<std::int64_t>::max()};
  constexpr char32_t kCodePoints[] = {U'A',      U'V',          U'g',     U'0',     U' ',
                                      U'\u00E9', U'\U0001F600', 0x10FFFF, 0x110000, 0xFFFFFFFF};
  GlyphOutline outline;
  for (const char32_t c : kCodePoints) {
    const GlyphIndex g = font.Index(c);
    for (const std::int64_t scale : kScales) {
      (void)font.Advance(scale, g);
      (void)font.Kern(scale, g, font.Index('V'));
    }
  }
  // The first few glyphs, the glyphs of some letters and a few far-off indices.
  GlyphIndex glyphs[16] = {0, 1, 2, 3, 4, 5, 6, 7, 100, 1000, 65535, 0xFFFFFFFF};
  glyphs[12] = font.Index('A');
  glyphs[13] = font.Index('g');
  glyphs[14] = font.Index(U'\u00E9');
  glyphs[15] = font.Index('%');
  for (const GlyphIndex g : glyphs) {
    for (const std::int64_t scale : {std::int64_t{981}, std::int64_t{1} << 40}) {
      try {
        font.LoadOutline(scale, g, outline);
      } catch (const tickmark::Error&) {
        continue;
      }
      CheckOutline(outline);
    }
  }
}

// Text in the font through both back-ends: measured, drawn plain and rotated, saved. The family
// name comes from the font bytes, so the SVG must stay well-formed whatever it holds; the glyph
// outlines go through the raster engine.
void Render(const std::shared_ptr<const TrueTypeFont>& font, bool raster) {
  auto r = raster ? tickmark::PNG(200, 80) : tickmark::SVG(200, 80);
  r->SetFont(font);
  r->SetFontSize(14);
  r->SetFontColor({0, 0, 0, 255});
  const std::string text = "AVg <&> \xC3\xA9";
  (void)r->MeasureText(text);
  r->Text(text, 10, 40);
  r->SetTextRotation(0.5);
  (void)r->MeasureText(text);
  r->Text(text, 10, 70);
  std::ostringstream out;
  r->Save(out);
  if (raster) {
    FUZZ_CHECK(tickmark::testing_util::DecodesAsPng(out.str(), 200, 80));
  } else {
    FUZZ_CHECK(tickmark::testing_util::IsWellFormedSvg(out.str()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<const TrueTypeFont> font;
  try {
    font = tickmark::ParseFont(std::span<const unsigned char>(data, size));
  } catch (const tickmark::Error&) {
    return 0;
  }
  FUZZ_CHECK(font != nullptr);
  Exercise(*font);
  Render(font, false);
  Render(font, true);
  return 0;
}
