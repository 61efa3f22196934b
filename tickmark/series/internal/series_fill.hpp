#pragma once
// The default fill of series drawn as areas (histogram bars, stacked areas, bands, boxes): the
// stroke colour at a quarter opacity, so that overlapping series stay visible through each other.

#include <cstdint>

#include "tickmark/backend/style.hpp"

namespace tickmark::internal {

// The alpha of a default area fill: a quarter of full opacity.
inline constexpr std::uint8_t kAreaFillAlpha = 64;

// s, with the translucent stroke colour as fill when s sets no fill colour of its own.
[[nodiscard]] inline Style WithTranslucentFill(Style s) {
  if (s.FillColor.IsZero()) s.FillColor = s.GetStrokeColor().WithAlpha(kAreaFillAlpha);
  return s;
}

}  // namespace tickmark::internal
