#pragma once
// TrueType glyph outlines as path commands.
//
//   GlyphOutline glyph;
//   font->LoadOutline(960, font->Index(U'o'), glyph);   // 26.6 points, y up
//   DrawGlyph(path, glyph, 10, 20);                     // baseline's left end at (10, 20)
//
// A TrueType contour is a closed loop of points, each on the curve or off it. Two on-curve points
// are joined by a straight line; an off-curve point is the control point of a quadratic Bézier
// between its neighbours, and between two consecutive off-curve points lies an implied on-curve
// point, their midpoint.

#include <span>

#include "tickmark/drawing/internal/path.hpp"
#include "tickmark/font/font.hpp"

namespace tickmark::drawing {

// Appends one contour to path. Each point becomes (X / 64 + dx, -Y / 64 + dy), so that y grows
// downward and the glyph stands above the baseline at dy. The contour starts with MoveTo at its
// first point; each later on-curve point q adds LineTo(q) after an on-curve point, or
// QuadCurveTo(p, q) after an off-curve point p; an off-curve point after an off-curve point p adds
// QuadCurveTo(p, midpoint); an off-curve point after an on-curve point adds nothing yet. The loop
// is closed with LineTo(start) after an on-curve last point, or QuadCurveTo(last, start); no
// Close command is added. A contour whose first point is off the curve starts at its last point
// when that is on the curve, else at the midpoint of the two (TrueType allows either). An empty
// contour adds nothing.
void DrawContour(PathBuilder& path, std::span<const GlyphPoint> points, double dx, double dy);

// Appends every contour of glyph with DrawContour. Each contour runs from the point after the
// previous contour's end to its own end index; an end index past the last point counts as the
// last point, one before its contour's first point ends an empty contour, and points after the
// last end belong to no contour.
void DrawGlyph(PathBuilder& path, const GlyphOutline& glyph, double dx, double dy);

}  // namespace tickmark::drawing
