#pragma once
// The one rule both back-ends apply to renderer settings that have no sound value: a font size or
// DPI that is not a finite positive number, a dash pattern that cannot be drawn, and a text
// rotation or arc angle that is not finite are treated as unset, so the default applies:
//
//   font size   10 points           DPI          92
//   dash        solid               rotation     none
//   arc angles  0 (no sweep, or a start at angle 0)
//
// So no NaN or infinity reaches an SVG attribute, and the PNG of a chart draws what its SVG shows.
//
//   r.SetFontSize(FontSizeOrDefault(size));   // inside each back-end's setter

#include <cmath>
#include <vector>

namespace tickmark::internal {

// The font size in points of text whose size is unset.
inline constexpr double kDefaultFontSizePoints = 10;
// The resolution of a renderer whose DPI is unset (the charts' default too).
inline constexpr double kDefaultDPI = 92;

// points when finite and positive, else kDefaultFontSizePoints.
[[nodiscard]] inline double FontSizeOrDefault(double points) noexcept {
  return std::isfinite(points) && points > 0 ? points : kDefaultFontSizePoints;
}

// dpi when finite and positive, else kDefaultDPI.
[[nodiscard]] inline double DPIOrDefault(double dpi) noexcept {
  return std::isfinite(dpi) && dpi > 0 ? dpi : kDefaultDPI;
}

// radians when finite, else 0.
[[nodiscard]] inline double AngleOrZero(double radians) noexcept {
  return std::isfinite(radians) ? radians : 0;
}

// dash when drawing::IsDrawablePattern holds for it (entries finite and not negative, with a
// finite positive sum), else the empty pattern (solid).
[[nodiscard]] std::vector<double> DashOrSolid(const std::vector<double>& dash);

// The size in pixels of points at dpi (dpi * points / 72), at most the largest finite double.
[[nodiscard]] double PointsToPixelsSaturating(double dpi, double points) noexcept;

}  // namespace tickmark::internal
