#pragma once
// The shared drawing routines of chart elements: a filled and outlined box, a label at a point, a
// block of wrapped and aligned text in a box, the line series, and annotation callouts.
//
//   tickmark::Draw::Box(*r, tickmark::NewBox(0, 0, 100, 50), style);
//   tickmark::Draw::Text(*r, "Label", 10, 20, style);   // (10, 20) is the left end of the baseline
//
// Each routine writes the style it needs into the renderer itself. All but LineSeries leave the
// renderer's style reset (ResetStyle) when they return. Coordinates beyond the int range are
// clamped when they reach the renderer, and text reaches it as valid UTF-8 (each byte that is not
// becomes U+FFFD).

#include <cstdint>
#include <string_view>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark::Draw {

// Fills and strokes the rectangle b with s's fill and stroke options: a path of five points around
// the box back to the start (no Close), then FillStroke.
void Box(Renderer& r, const tickmark::Box& b, const Style& s);

// Draws text with the left end of its baseline at (x, y) in style's text options (font, colour,
// size; rotated when the style's rotation is not 0).
void Text(Renderer& r, std::string_view text, std::int64_t x, std::int64_t y, const Style& style);

// The box text occupies under style's text options (the rotated bounds when the style rotates).
[[nodiscard]] tickmark::Box MeasureText(Renderer& r, std::string_view text, const Style& style);

// Draws text wrapped to the box's width (as style.TextWrap asks) and aligned inside it:
// horizontally centred (TextHorizontalAlignCenter), ending at the right edge (Right), or starting
// at the left edge (anything else); vertically starting at the top (Top, unset and unknown values),
// ending at the top edge (Baseline and Bottom: the block sits above the box), centred in the box
// (Middle; an odd leftover pixel goes below) or ending at the box's bottom (BoxBottom). Lines are
// separated by the style's line spacing and are not clipped to the box.
void TextWithin(Renderer& r, std::string_view text, const tickmark::Box& box, const Style& style);

// Draws the points of vs with an already merged style: the area down to the row of 0 (never below
// the canvas bottom) when the style both strokes and fills, then the line when it strokes, then a
// dot per point when it asks for dots (a DotWidthProvider and DotColorProvider vary them per
// point). A point (x, y) lands at canvas left + xrange.Translate(x), canvas bottom -
// yrange.Translate(y). An empty provider draws nothing. A series of more than
// kReducePointsPerColumn points per canvas column draws its line and area through the points
// ColumnReducer keeps (point_reduction.hpp), unless the style sets KeepAllPoints; dots are drawn
// at every point.
void LineSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                const Range& yrange, const Style& style, const ValuesProvider& vs);

// The box an annotation callout for label anchored at (lx, ly) occupies under the annotation's
// final style: from the anchor to the right of the tag (padding, text, the 10 pixel point and the
// stroke width), half a text height plus padding above and below the anchor. Not marked set.
[[nodiscard]] tickmark::Box MeasureAnnotation(Renderer& r, const tickmark::Box& canvasBox,
                                              const Style& style, std::int64_t lx, std::int64_t ly,
                                              std::string_view label);

// Draws an annotation callout: a five-sided tag whose point, 10 pixels left of its box, sits on the
// anchor (lx, ly), filled and stroked, with the label inside, vertically centred on the anchor.
void Annotation(Renderer& r, const tickmark::Box& canvasBox, const Style& style, std::int64_t lx,
                std::int64_t ly, std::string_view label);

}  // namespace tickmark::Draw
