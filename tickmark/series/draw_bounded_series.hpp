#pragma once
// The band-drawing routine of the Draw group: a filled ribbon between two values per x.
//
//   tickmark::Draw::BoundedSeries(*r, canvas, xrange, yrange, style, bands, 16);

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark::Draw {

// Draws bbs as one closed path, filled and stroked with style's fill and stroke options: along
// the upper values (y1) from index drawOffset to the last index, down to the last lower value (y2),
// and back along the lower values to index drawOffset. A point (x, y) lands at canvas left +
// xrange.Translate(x), canvas bottom - yrange.Translate(y).
//
// Each index is read once, in order from 0 (the indexes before drawOffset only move the pen), as
// sliding-window providers require. A provider with at most drawOffset + 1 points draws only the
// vertical step at its last index; an empty provider draws nothing; a negative offset counts as 0.
// Leaves the renderer's style as the style wrote it (no ResetStyle), like LineSeries.
void BoundedSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                   const Range& yrange, const Style& style, const BoundedValuesProvider& bbs,
                   int drawOffset = 0);

}  // namespace tickmark::Draw
