/*
 * Keeps dash patterns and pixel sizes within what a back-end can draw, by replacing unusable
 * patterns and clamping infinite sizes.
 */
#include "tickmark/backend/internal/renderer_settings.hpp"

#include <limits>

#include "tickmark/drawing/internal/dasher.hpp"

namespace tickmark::internal {

std::vector<double> DashOrSolid(const std::vector<double>& dash) {
  return drawing::IsDrawablePattern(dash) ? dash : std::vector<double>{};
}

double PointsToPixelsSaturating(double dpi, double points) noexcept {
  const double px = dpi * points / 72;
  // NaN is returned as it is; the sign test below would turn it into lowest().
  if (std::isfinite(px) || std::isnan(px)) return px;
  return px > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
}

}  // namespace tickmark::internal
