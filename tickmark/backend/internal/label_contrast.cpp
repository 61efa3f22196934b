#include "tickmark/backend/internal/label_contrast.hpp"

#include <cmath>
#include <cstdint>

namespace tickmark::internal {
namespace {

constexpr Color kDarkLabel = DefaultTextColor;
constexpr Color kLightLabel{255, 255, 255, 255};

// The relative luminance of an sRGB colour (WCAG), 0 for black to 1 for white.
double Luminance(Color c) {
  const auto lin = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.R) + 0.7152 * lin(c.G) + 0.0722 * lin(c.B);
}

}  // namespace

Color LabelColorOn(Color background) {
  const double l = Luminance(background);
  const double dark = Luminance(kDarkLabel);
  return (l + 0.05) / (dark + 0.05) >= 1.05 / (l + 0.05) ? kDarkLabel : kLightLabel;
}

}  // namespace tickmark::internal
