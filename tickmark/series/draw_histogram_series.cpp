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
  const std::int64_t zeroRow = canvasBox.Bottom - yrange.Translate(0);
  const int n = vs.Len();
  const auto column = [&](int i) {
    return canvasBox.Left + xrange.Translate(vs.GetValues(i).first);
  };
  std::int64_t x = column(0);
  for (int i = 0; i < n; ++i) {
    const std::int64_t left = x - (barWidth >> 1);
    std::int64_t right = left + barWidth;
    const std::int64_t next = i + 1 < n ? column(i + 1) : x;
    // Neighbours whose bars overlap or leave less than two pixels between them (the points'
    // columns are rounded) share one edge, the next bar's left, so no seam shows between them.
    if (next > x && next - (barWidth >> 1) - right <= 1) right = next - (barWidth >> 1);
    const std::int64_t valueRow = canvasBox.Bottom - yrange.Translate(vs.GetValues(i).second);
    x = next;
    // A bar of no height has nothing to fill; its outline alone would be a stray line.
    if (valueRow == zeroRow) continue;
    Draw::Box(r, tickmark::Box{.Top = zeroRow, .Left = left, .Right = right, .Bottom = valueRow},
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
