#pragma once
// A glyph outline as SVG path data, for the self-contained SVG back-end.
//
//   GlyphOutline glyph;
//   font->LoadOutline(960, font->Index(U'o'), glyph);
//   std::string d;
//   tickmark::AppendGlyphPathData(d, glyph);   // "M597 -347Q597 -...", in 1/64 pixels
//
// The commands are those DrawGlyph builds for the PNG back-end (the same contours, lines and
// quadratic curves, the baseline's left end at the origin, y down), with every coordinate
// multiplied by 64: glyph points are whole 26.6 values, so the numbers are integers, or end in .5
// at the implied midpoints between two control points. Scale the path by 1/64 to draw it in pixels.

#include <string>

#include "tickmark/font/font.hpp"

namespace tickmark::internal {

// The factor that turns the path data back into pixels.
inline constexpr double kGlyphPathUnit = 1.0 / 64;

// Appends the path data of glyph's contours to d; nothing for a glyph without contours.
void AppendGlyphPathData(std::string& d, const GlyphOutline& glyph);

}  // namespace tickmark::internal
