/*
 * Compares the text boxes reported by the PNG renderer with boxes built from the loaded outlines
 * of the same glyphs. The helper lays the text out, merges the extents of each placed outline and
 * turns the result into a box with TextInkBox. The test reuses one renderer for all combinations,
 * so size, resolution and rotation are set again before each measurement.
 */
#include "tickmark/backend/internal/text_ink_box.hpp"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>

#include "tickmark/backend/internal/raster_renderer.hpp"
#include "tickmark/drawing/internal/glyph_layout.hpp"
#include "tickmark/font/font.hpp"

namespace tickmark::internal {
namespace {

constexpr double kPi = std::numbers::pi;

// The box measured the way the PNG back-end did before fonts kept per-glyph extents: every glyph's
// outline loaded and its points' extents taken.
Box FromLoadedOutlines(const std::shared_ptr<const TrueTypeFont>& font, std::string_view body,
                       double size, double dpi, std::optional<double> rotation) {
  // Layout and outline loading must use this same scale, or pen positions and outline points would
  // be in different units.
  const std::int64_t scale = drawing::OutlineScale(size, dpi);
  drawing::StringBounds b = drawing::EmptyStringBounds();
  GlyphOutline outline;
  const internal::FontList fonts(font);
  drawing::LayoutGlyphs(fonts, scale, body, [&](const drawing::PlacedGlyph& g) {
    fonts.At(g.Font)->LoadOutline(scale, g.Glyph, outline);
    drawing::AddGlyphBounds(b, ExtentsOf(outline), g.X, g.Rise);
  });
  return TextInkBox(b, rotation);
}

TEST(PNG, MeasureTextEqualsTheBoxOfTheLoadedOutlines) {
  const auto font = GetDefaultFont();
  const std::string bodies[] = {"0",
                                "1,234.5",
                                "Ljp",
                                "-0.25",
                                "AVATAR Wy",
                                "\xC3\x89t\xC3\xA9 \xE2\x82\xAC 10\xE2\x81\xBB\xC2\xB3",
                                "\xF0\x9F\x98\x80 missing glyph",
                                "  leading and trailing  ",
                                "   ",
                                ""};
  const double sizes[] = {6, 10, 10.5, 37};
  const double dpis[] = {72, 92, 96, 300};
  // No rotation and a rotation of 0.0 are separate cases, since the first goes through
  // ClearTextRotation.
  const std::optional<double> rotations[] = {std::nullopt, 0.0, kPi / 2, -kPi / 2,
                                             -kPi / 4,     1.0, kPi,     3.0};
  auto r = PNG(10, 10);
  r->SetFont(font);
  int inked = 0;
  for (const std::string& body : bodies) {
    for (const double size : sizes) {
      for (const double dpi : dpis) {
        for (const std::optional<double>& rotation : rotations) {
          r->SetFontSize(size);
          r->SetDPI(dpi);
          if (rotation) {
            r->SetTextRotation(*rotation);
          } else {
            r->ClearTextRotation();
          }
          const Box got = r->MeasureText(body);
          // The -99 in the message marks no rotation, because 0 is a real angle here.
          ASSERT_EQ(got.String(), FromLoadedOutlines(font, body, size, dpi, rotation).String())
              << '"' << body << "\" at " << size << " pt, " << dpi << " DPI, rotation "
              << rotation.value_or(-99);
          inked += got.Width() > 0 ? 1 : 0;
        }
      }
    }
  }
  // There are 128 combinations per string; the blank and empty strings have no ink, which leaves
  // at most 1024 inked boxes.
  EXPECT_GT(inked, 800);  // boxes with ink compared, not only empty ones
}

}  // namespace
}  // namespace tickmark::internal
