#pragma once
// The measurement of text drawn as glyph outlines (the PNG back-end and the self-contained SVG):
// the ink box of the outline points, in whole pixels.

#include <optional>

#include "tickmark/core/box.hpp"
#include "tickmark/drawing/internal/glyph_layout.hpp"

namespace tickmark::internal {

// The box of outline bounds b: from the pen start to the rightmost outline point and from the
// highest point down to the baseline or the lowest point, in whole pixels (ceilings; a left
// bearing or a top below the baseline widens the box rather than moving it). With a rotation, the
// bounds of that box's corners rotated about its centre. The empty box when b holds no outline
// points. Sides are clamped to the int range, however large the font size or DPI.
[[nodiscard]] Box TextInkBox(const drawing::StringBounds& b, std::optional<double> rotateRadians);

}  // namespace tickmark::internal
