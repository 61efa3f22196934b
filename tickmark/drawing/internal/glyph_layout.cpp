#include "tickmark/drawing/internal/glyph_layout.hpp"

#include <algorithm>
#include <limits>

namespace tickmark::drawing {

GlyphExtents ExtentsOf(const GlyphOutline& glyph) noexcept {
  if (glyph.Points.empty()) return {};
  GlyphExtents e{.MinX = glyph.Points[0].X,
                 .MinY = glyph.Points[0].Y,
                 .MaxX = glyph.Points[0].X,
                 .MaxY = glyph.Points[0].Y,
                 .Empty = false};
  for (const GlyphPoint& p : glyph.Points) {
    e.MinX = std::min(e.MinX, p.X);
    e.MaxX = std::max(e.MaxX, p.X);
    e.MinY = std::min(e.MinY, p.Y);
    e.MaxY = std::max(e.MaxY, p.Y);
  }
  return e;
}

// x / 64 + pen grows with x, so the point with the smallest X gives the smallest pixel x, and so
// on: the extents give exactly the bounds of the points.
void AddGlyphBounds(StringBounds& b, const GlyphExtents& e, double pen) noexcept {
  if (e.Empty) return;
  b.Left = std::min(b.Left, e.MinX / 64.0 + pen);
  b.Right = std::max(b.Right, e.MaxX / 64.0 + pen);
  b.Top = std::min(b.Top, -(e.MaxY / 64.0));
  b.Bottom = std::max(b.Bottom, -(e.MinY / 64.0));
}

StringBounds EmptyStringBounds() noexcept {
  return {.Left = std::numeric_limits<double>::max(),
          .Top = std::numeric_limits<double>::max(),
          .Right = 0,
          .Bottom = 0};
}

StringBounds MeasureGlyphBounds(const TrueTypeFont& font, std::int64_t scale, std::string_view s,
                                GlyphOutline& buf) {
  StringBounds b = EmptyStringBounds();
  LayoutGlyphs(font, scale, s, [&](GlyphIndex glyph, double pen) {
    font.LoadOutline(scale, glyph, buf);
    AddGlyphBounds(b, ExtentsOf(buf), pen);
  });
  return b;
}

}  // namespace tickmark::drawing
