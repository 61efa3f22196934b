/*
 * Measures a glyph by handing its outline's points to PointExtents; the member version first loads
 * the outline at the requested scale.
 */
#include "tickmark/font/font.hpp"
#include "tickmark/font/internal/point_extents.hpp"

namespace tickmark {

GlyphExtents ExtentsOf(const GlyphOutline& glyph) noexcept {
  return internal::PointExtents(std::span<const GlyphPoint>(glyph.Points));
}

GlyphExtents TrueTypeFont::Extents(std::int64_t scale, GlyphIndex glyph) const {
  GlyphOutline outline;
  LoadOutline(scale, glyph, outline);
  return ExtentsOf(outline);
}

}  // namespace tickmark
