/*
 * Draws one box per point between the row of zero and the row of the value. Both public overloads
 * return early on an empty provider and hand over to DrawBars, differing only in where the bar
 * width comes from.
 */
#include "tickmark/series/draw_histogram_series.hpp"

#include <cstdint>

#include "tickmark/series/draw.hpp"

namespace tickmark::Draw {
namespace {

// Floor division of a domain by a positive count.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Integer division truncates toward zero, so a negative dividend with a remainder needs one
  // less: -7 / 2 gives -3, and the floor is -4.
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

void DrawBars(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange, const Range& yrange,
              const Style& style, const ValuesProvider& vs, std::int64_t barWidth) {
  // Halving first keeps the bar symmetric about its column: width 7 gives 3 pixels on either side,
  // and width 1 gives a box of no width.
  const std::int64_t half = barWidth >> 1;
  const std::int64_t zeroRow = canvasBox.Bottom - yrange.Translate(0);
  const int n = vs.Len();
  for (int i = 0; i < n; ++i) {
    const auto [vx, vy] = vs.GetValues(i);
    const std::int64_t x = canvasBox.Left + xrange.Translate(vx);
    Draw::Box(r,
              tickmark::Box{.Top = zeroRow,
                            .Left = x - half,
                            .Right = x + half,
                            .Bottom = canvasBox.Bottom - yrange.Translate(vy)},
              style);
  }
}

}  // namespace

void HistogramSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                     const Range& yrange, const Style& style, const ValuesProvider& vs) {
  const int n = vs.Len();
  // Must come before the division by n. With points present, a domain of 100 over 3 points gives
  // width 33.
  if (n <= 0) return;
  DrawBars(r, canvasBox, xrange, yrange, style, vs, FloorDiv(xrange.GetDomain(), n));
}

void HistogramSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                     const Range& yrange, const Style& style, const ValuesProvider& vs,
                     int barWidth) {
  if (vs.Len() <= 0) return;
  DrawBars(r, canvasBox, xrange, yrange, style, vs, barWidth);
}

}  // namespace tickmark::Draw
