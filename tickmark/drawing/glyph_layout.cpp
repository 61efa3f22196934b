/*
 * Finds the box around a string's glyph outlines by replaying its layout and taking the extremes
 * of the outline points at each pen position.
 */
#include "tickmark/drawing/glyph_layout.hpp"

#include <algorithm>
#include <limits>

namespace tickmark::drawing {

StringBounds MeasureGlyphBounds(const TrueTypeFont& font, std::int64_t scale, std::string_view s,
                                GlyphOutline& buf) {
  StringBounds b{.Left = std::numeric_limits<double>::max(),
                 .Top = std::numeric_limits<double>::max(),
                 .Right = 0,
                 .Bottom = 0};
  LayoutGlyphs(font, scale, s, [&](GlyphIndex glyph, double pen) {
    font.LoadOutline(scale, glyph, buf);
    for (const GlyphPoint& p : buf.Points) {
      // Outline coordinates are 64ths of a pixel with y up, and the box has y down: Y = 128 gives
      // py = -2.
      const double px = p.X / 64.0 + pen, py = -(p.Y / 64.0);
      b.Left = std::min(b.Left, px);
      b.Right = std::max(b.Right, px);
      b.Top = std::min(b.Top, py);
      b.Bottom = std::max(b.Bottom, py);
    }
  });
  return b;
}

}  // namespace tickmark::drawing
