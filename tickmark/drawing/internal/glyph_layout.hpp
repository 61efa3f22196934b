#pragma once
// Placing the glyphs of a line of text, as every outline-drawing back-end does: the PNG back-end
// fills the outlines, the self-contained SVG places them, and both measure text by the extents of
// the same outline points, so their layouts agree to the pixel. The glyphs come from ShapeText
// (shaped_text.hpp); text that needs no shaping takes an inlined glyph-by-glyph loop instead,
// with the same result and no allocation.
//
//   const std::int64_t scale = OutlineScale(10, 96);        // 960: glyphs 15 pixels per em
//   const internal::FontList fonts(font);
//   LayoutGlyphs(fonts, scale, "Hi", [&](const PlacedGlyph& g) { ... });
//   StringBounds b = MeasureGlyphBounds(fonts, scale, "Hi");

#include <cstdint>
#include <string_view>

#include "tickmark/font/font.hpp"
#include "tickmark/font/internal/shaped_text.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::drawing {

// The extents of a string's outline points (control points included) relative to the left end of
// its baseline, y down. See MeasureGlyphBounds.
struct StringBounds {
  // The extents in pixels.
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

// The extents of one glyph's outline points in 26.6 units (y up, as in the font), and those of a
// loaded outline.
using tickmark::ExtentsOf;
using tickmark::GlyphExtents;

// Widens b by a glyph of extents e whose origin is at pen, rise pixels above the baseline: the
// same bounds as widening by each of its points, in pixels with y down.
void AddGlyphBounds(StringBounds& b, const GlyphExtents& e, double pen, double rise = 0) noexcept;

// The bounds a string starts from: Left and Top at the largest finite double, Right and Bottom at
// 0 (see MeasureGlyphBounds).
[[nodiscard]] StringBounds EmptyStringBounds() noexcept;

// The outline scale in 26.6 units per em of a font size in points at a DPI: points * dpi,
// truncated (not multiplied by 64 / 72), so glyphs are points * dpi / 64 pixels per em.
[[nodiscard]] inline std::int64_t OutlineScale(double sizePoints, double dpi) noexcept {
  return util::TruncInt64(sizePoints * dpi);
}

// A glyph placed on a line: its font (an index into the FontList laid out with), the byte offset
// in the text of the first character it stands for, and its origin in pixels from the left end of
// the baseline, X to the right and Rise upward.
struct PlacedGlyph {
  std::size_t Font = 0;
  GlyphIndex Glyph = 0;
  std::uint32_t Cluster = 0;
  double X = 0;
  double Rise = 0;
};

// Lays out s with fonts at scale from pen position 0 and calls onGlyph(const PlacedGlyph&) for
// each glyph, left to right on the page. Returns the final pen position in pixels. Positions are
// 26.6 values divided by 64, so each is a whole number of 1/64 pixels. Text that needs no shaping
// (NeedsShaping) is walked code point by code point in the first font: the kerning with the
// previous glyph is added, the glyph placed, its advance added. An exception from onGlyph stops
// the walk.
template <class OnGlyph>
double LayoutGlyphs(const internal::FontList& fonts, std::int64_t scale, std::string_view s,
                    OnGlyph&& onGlyph) {
  double pen = 0;
  if (internal::NeedsShaping(fonts, s)) {
    internal::ShapedText shaped;
    internal::ShapeText(fonts, scale, s, shaped);
    for (const internal::GlyphRun& run : shaped.Runs) {
      for (const internal::ShapedGlyph& g : run.Glyphs) {
        onGlyph(PlacedGlyph{.Font = run.Font,
                            .Glyph = g.Glyph,
                            .Cluster = g.Cluster,
                            .X = pen + static_cast<double>(g.XOffset) / 64,
                            .Rise = static_cast<double>(g.YOffset) / 64});
        pen += static_cast<double>(g.XAdvance) / 64;
      }
    }
    return pen;
  }
  const TrueTypeFont& font = fonts.First();
  GlyphIndex previous = 0;
  bool first = true;
  for (std::size_t i = 0; i < s.size();) {
    const auto cluster = static_cast<std::uint32_t>(i);
    const GlyphIndex glyph = font.Index(util::DecodeUtf8(s, i));
    if (!first) pen += static_cast<double>(font.Kern(scale, previous, glyph)) / 64;
    onGlyph(PlacedGlyph{.Glyph = glyph, .Cluster = cluster, .X = pen});
    pen += static_cast<double>(font.Advance(scale, glyph)) / 64;
    previous = glyph;
    first = false;
  }
  return pen;
}

// The extents of the outline points of s laid out with LayoutGlyphs: EmptyStringBounds widened
// by AddGlyphBounds with each glyph's font.Extents, so no outline is loaded for fonts that keep
// per-glyph extents (ParseFont's and the default font).
// Left and Top start at the largest finite double and Right and Bottom at 0, so the bounds always
// hold the pen's start, and a text without outline points (empty, or only spaces) gives
// Left = Top = DBL_MAX, Right = Bottom = 0 (Left > Right tells that case). Passes on the font's
// Error when a glyph cannot be loaded.
[[nodiscard]] StringBounds MeasureGlyphBounds(const internal::FontList& fonts, std::int64_t scale,
                                              std::string_view s);

}  // namespace tickmark::drawing
