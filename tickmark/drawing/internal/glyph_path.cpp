/*
 * Turns glyph outlines in 26.6 font units into path commands. DrawGlyph cuts the point list into
 * contours by their end indices and passes each to DrawContour, which walks the loop once and
 * holds an off-curve point back until the next point shows where its curve ends.
 */
#include "tickmark/drawing/internal/glyph_path.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tickmark::drawing {
namespace {

struct Pt {
  double X, Y;
};

Pt midpoint(Pt a, Pt b) noexcept {
  return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}

}  // namespace

void DrawContour(PathBuilder& path, std::span<const GlyphPoint> points, double dx, double dy) {
  if (points.empty()) return;
  const auto at = [&](std::size_t i) {
    // The sign flips after the division, in double, so a Y of INT32_MIN cannot overflow.
    return Pt{points[i].X / 64.0 + dx, -(points[i].Y / 64.0) + dy};
  };
  const std::size_t n = points.size();
  // The on-curve start and the points visited after it, [first, last).
  Pt start = at(0);
  std::size_t first = 1, last = n;
  if (!points[0].OnCurve && n > 1) {
    first = 0;
    if (points[n - 1].OnCurve) {
      start = at(n - 1);
      // The last point is already the start, so the walk must not visit it again.
      last = n - 1;
    } else {
      start = midpoint(at(n - 1), at(0));
    }
  }
  path.MoveTo(start.X, start.Y);
  Pt p = start;
  bool pOn = true;
  for (std::size_t i = first; i < last; ++i) {
    const Pt q = at(i);
    const bool qOn = points[i].OnCurve;
    if (qOn) {
      if (pOn) {
        path.LineTo(q.X, q.Y);
      } else {
        path.QuadCurveTo(p.X, p.Y, q.X, q.Y);
      }
    } else if (!pOn) {
      const Pt m = midpoint(p, q);
      path.QuadCurveTo(p.X, p.Y, m.X, m.Y);
    }
    p = q;
    pOn = qOn;
  }
  if (pOn) {
    path.LineTo(start.X, start.Y);
  } else {
    path.QuadCurveTo(p.X, p.Y, start.X, start.Y);
  }
}

void DrawGlyph(PathBuilder& path, const GlyphOutline& glyph, double dx, double dy) {
  const std::span<const GlyphPoint> points(glyph.Points);
  std::size_t begin = 0;
  for (const std::uint32_t endIndex : glyph.ContourEnds) {
    if (begin >= points.size()) break;
    const std::size_t end = std::min<std::size_t>(endIndex, points.size() - 1);
    // begin stays put here: for six points, ends 3, 1, 5 give contours 0..3 and 4..5.
    if (end < begin) continue;
    DrawContour(path, points.subspan(begin, end - begin + 1), dx, dy);
    begin = end + 1;
  }
}

}  // namespace tickmark::drawing
