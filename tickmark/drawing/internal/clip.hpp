#pragma once
// The rectangle that geometry is clipped to before dashing, stroking and rasterising, so that the
// parts of a path far outside the image cost nothing.
//
//   const ClipRect r = ClipRectFor(tr, img.Width, img.Height, halfLineWidth);
//   if (const auto t = r.SegmentSpan(x0, y0, x1, y1)) { /* the part from t->first to t->second */ }
//
// The rectangle is in user coordinates (those of the path, before the transform): the image grown
// by kClipMarginPixels, mapped back through the inverse transform, bounded by a box and grown by a
// stroke's half width. A stroke reaches at most its half width from its path (butt ends, no join
// geometry), so nothing of a part outside the rectangle can reach a pixel of the image.

#include <optional>
#include <utility>

#include "tickmark/drawing/internal/matrix.hpp"

namespace tickmark::drawing {

// How far, in pixels, the clip rectangle extends past each side of the image: more than the
// pixel an edge can colour beside it, with room for rounding.
inline constexpr double kClipMarginPixels = 2;

// An axis-aligned rectangle [Left, Right] x [Top, Bottom].
//
// Guarantees (for rectangles from ClipRectFor): the bounds are finite and Left <= Right,
// Top <= Bottom.
struct ClipRect {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;

  // Whether (x, y) lies inside or on the border (false for NaN).
  [[nodiscard]] bool Contains(double x, double y) const noexcept {
    return x >= Left && x <= Right && y >= Top && y <= Bottom;
  }
  // Whether the box [x0, x1] x [y0, y1] lies wholly outside (false when a bound is NaN).
  [[nodiscard]] bool MissesBox(double x0, double y0, double x1, double y1) const noexcept {
    return x1 < Left || x0 > Right || y1 < Top || y0 > Bottom;
  }
  // The parameter span [t0, t1] within [0, 1] of the segment from (x0, y0) to (x1, y1) that lies
  // inside the rectangle, or nothing when the segment misses it. A segment with a non-finite
  // coordinate gives [0, 1] (it is left to the later stages, as without clipping).
  [[nodiscard]] std::optional<std::pair<double, double>> SegmentSpan(double x0, double y0,
                                                                     double x1,
                                                                     double y1) const noexcept;
  // The rectangle grown by margin on every side (NaN or negative counts as 0), or nothing when a
  // bound is then not finite.
  [[nodiscard]] std::optional<ClipRect> Grown(double margin) const noexcept;
};

// The clip rectangle of a width x height image for paths drawn through tr, grown by margin user
// units (a stroke's half width; NaN or negative counts as 0). Nothing when tr cannot be inverted
// or the rectangle is not finite: then nothing is clipped.
[[nodiscard]] std::optional<ClipRect> ClipRectFor(const Matrix& tr, int width, int height,
                                                  double margin) noexcept;

}  // namespace tickmark::drawing
