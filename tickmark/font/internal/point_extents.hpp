#pragma once
// The extents of a run of outline points, scaled (GlyphPoint) or in font units (UnscaledPoint).

#include <algorithm>
#include <span>

#include "tickmark/font/font.hpp"

namespace tickmark::internal {

// The smallest and largest X and Y of points; Empty when there are none.
template <class Point>
[[nodiscard]] GlyphExtents PointExtents(std::span<const Point> points) noexcept {
  if (points.empty()) return {};
  GlyphExtents e{.MinX = points[0].X,
                 .MinY = points[0].Y,
                 .MaxX = points[0].X,
                 .MaxY = points[0].Y,
                 .Empty = false};
  for (const Point& p : points) {
    e.MinX = std::min(e.MinX, p.X);
    e.MaxX = std::max(e.MaxX, p.X);
    e.MinY = std::min(e.MinY, p.Y);
    e.MaxY = std::max(e.MaxY, p.Y);
  }
  return e;
}

}  // namespace tickmark::internal
