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
// the rows of 0 and of y, and the columns x - w/2 to x + w/2 around the point's column, where w/2
// is the width shifted right by one bit (an odd width loses a pixel). The width is the x range's
// domain divided by the number of points, rounded down. An empty provider draws nothing.
void HistogramSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                     const Range& yrange, const Style& style, const ValuesProvider& vs);

// The same with every bar barWidth pixels wide.
void HistogramSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                     const Range& yrange, const Style& style, const ValuesProvider& vs,
                     int barWidth);

}  // namespace tickmark::Draw
