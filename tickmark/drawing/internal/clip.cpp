/*
 * Computes the clip rectangle in path coordinates and cuts segments against it. ClipRectFor maps
 * the widened image back through the inverse transform, boxes the result and hands it to Grown for
 * the stroke margin; SegmentSpan then tells callers which part of a segment to keep.
 */
#include "tickmark/drawing/internal/clip.hpp"

#include <algorithm>
#include <cmath>

namespace tickmark::drawing {

std::optional<std::pair<double, double>> ClipRect::SegmentSpan(double x0, double y0, double x1,
                                                               double y1) const noexcept {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    return std::pair{0.0, 1.0};
  }
  if (Contains(x0, y0) && Contains(x1, y1)) return std::pair{0.0, 1.0};
  // Liang-Barsky: narrow [t0, t1] by each of the four half-planes.
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const auto narrow = [&](double p, double q) {
    // The half-plane p t <= q.
    if (p == 0) return q >= 0;
    // The segment meets this border at t. A negative p means it is entering, so t raises the
    // start; a positive p means it is leaving, so t lowers the end. From (-5, 5) to (15, 5) with x
    // in [0, 10], the left border gives -5 / -20 = 0.25 and the right 15 / 20 = 0.75.
    const double t = q / p;
    if (p < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    return t0 <= t1;
  };
  if (!narrow(-dx, x0 - Left) || !narrow(dx, Right - x0) || !narrow(-dy, y0 - Top) ||
      !narrow(dy, Bottom - y0)) {
    return std::nullopt;
  }
  return std::pair{t0, t1};
}

std::optional<ClipRect> ClipRect::Grown(double margin) const noexcept {
  ClipRect rect = *this;
  // A NaN margin fails this comparison too, so it leaves the bounds as they are.
  if (margin > 0) {
    rect.Left -= margin;
    rect.Top -= margin;
    rect.Right += margin;
    rect.Bottom += margin;
  }
  if (!std::isfinite(rect.Left) || !std::isfinite(rect.Top) || !std::isfinite(rect.Right) ||
      !std::isfinite(rect.Bottom)) {
    return std::nullopt;
  }
  return rect;
}

std::optional<ClipRect> ClipRectFor(const Matrix& tr, int width, int height,
                                    double margin) noexcept {
  const double det = tr[0] * tr[3] - tr[1] * tr[2];
  if (!std::isfinite(det) || det == 0) return std::nullopt;
  // The inverse of [a b c d e f]: pixel (px, py) to user coordinates.
  const auto toUser = [&](double px, double py) {
    const double x = px - tr[4], y = py - tr[5];
    return std::pair{(tr[3] * x - tr[2] * y) / det, (tr[0] * y - tr[1] * x) / det};
  };
  const double l = -kClipMarginPixels, t = -kClipMarginPixels;
  const double r = width + kClipMarginPixels, b = height + kClipMarginPixels;
  // Starts inside out so that the first corner sets each bound. If the corners all map to NaN,
  // std::min and std::max keep these infinities and Grown returns nothing.
  ClipRect rect{.Left = HUGE_VAL, .Top = HUGE_VAL, .Right = -HUGE_VAL, .Bottom = -HUGE_VAL};
  // All four corners are needed, since a rotation or mirroring can make any of them the extreme
  // one.
  for (const auto& [px, py] :
       {std::pair{l, t}, std::pair{r, t}, std::pair{l, b}, std::pair{r, b}}) {
    const auto [x, y] = toUser(px, py);
    rect.Left = std::min(rect.Left, x);
    rect.Right = std::max(rect.Right, x);
    rect.Top = std::min(rect.Top, y);
    rect.Bottom = std::max(rect.Bottom, y);
  }
  return rect.Grown(margin);
}

}  // namespace tickmark::drawing
