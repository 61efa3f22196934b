/*
 * Scales point sizes to pixels and measures plane lengths in doubles.
 */
#include "tickmark/drawing/internal/util.hpp"

#include <cmath>

namespace tickmark::drawing {

double PointsToPixels(double dpi, double points) noexcept {
  // At 92 dpi, 12 points give 1104 / 72, about 15.33 pixels, left unrounded.
  return dpi * points / 72;
}

double vectorDistance(double dx, double dy) noexcept {
  return std::sqrt(dx * dx + dy * dy);
}

double distance(double x1, double y1, double x2, double y2) noexcept {
  return vectorDistance(x2 - x1, y2 - y1);
}

}  // namespace tickmark::drawing
