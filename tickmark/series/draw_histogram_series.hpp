#pragma once
// Drawing of histogram bars: one box per point, from the zero line to the value.
//
//   tickmark::Draw::HistogramSeries(*r, canvas, xrange, yrange, style, values);      // auto width
//   tickmark::Draw::HistogramSeries(*r, canvas, xrange, yrange, style, values, 6);   // 6 pixels

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark::Draw {

// Draws a bar per point of vs with Draw::Box in style (already merged): the bar at (x, y) spans
// the rows of 0 and of y, and w columns from x - w/2 (w/2 rounded down) around the point's column.
// The width is the x range's domain divided by the number of points, rounded down. A bar that
// overlaps the next point's bar, or leaves less than two columns before it, ends where that bar
// starts: neighbours share an edge on whole pixels, with no seam between them. A bar whose two
// rows are the same (a zero value) draws nothing. An empty provider draws nothing.
void HistogramSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                     const Range& yrange, const Style& style, const ValuesProvider& vs);

// The same with every bar barWidth pixels wide.
void HistogramSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                     const Range& yrange, const Style& style, const ValuesProvider& vs,
                     int barWidth);

}  // namespace tickmark::Draw
