#include "tickmark/drawing/internal/glyph_layout.hpp"

#include <algorithm>
#include <limits>

namespace tickmark::drawing {

// x / 64 + pen grows with x, so the point with the smallest X gives the smallest pixel x, and so
// on: the extents give exactly the bounds of the points.
void AddGlyphBounds(StringBounds& b, const GlyphExtents& e, double pen, double rise) noexcept {
  if (e.Empty) return;
  b.Left = std::min(b.Left, e.MinX / 64.0 + pen);
  b.Right = std::max(b.Right, e.MaxX / 64.0 + pen);
  b.Top = std::min(b.Top, -(e.MaxY / 64.0 + rise));
  b.Bottom = std::max(b.Bottom, -(e.MinY / 64.0 + rise));
}

StringBounds EmptyStringBounds() noexcept {
  return {.Left = std::numeric_limits<double>::max(),
          .Top = std::numeric_limits<double>::max(),
          .Right = 0,
          .Bottom = 0};
}

StringBounds MeasureGlyphBounds(const internal::FontList& fonts, std::int64_t scale,
                                std::string_view s) {
  StringBounds b = EmptyStringBounds();
  LayoutGlyphs(fonts, scale, s, [&](const PlacedGlyph& g) {
    AddGlyphBounds(b, fonts.At(g.Font)->Extents(scale, g.Glyph), g.X, g.Rise);
  });
  return b;
}

}  // namespace tickmark::drawing
