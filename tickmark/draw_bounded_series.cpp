/*
 * Fills the band between two curves as one closed outline: forward along the upper values, down to
 * the last lower value, then back along the lower values in reverse. The first drawOffset points
 * are read but left out of the outline.
 */
#include "tickmark/draw_bounded_series.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tickmark/util/int_clamp.hpp"

namespace tickmark::Draw {

void BoundedSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                   const Range& yrange, const Style& style, const BoundedValuesProvider& bbs,
                   int drawOffset) {
  const int n = bbs.Len();
  if (n <= 0) return;
  const std::size_t offset = static_cast<std::size_t>(std::max(drawOffset, 0));
  const auto px = [&](double x) { return util::ClampInt(canvasBox.Left + xrange.Translate(x)); };
  const auto py = [&](double y) { return util::ClampInt(canvasBox.Bottom - yrange.Translate(y)); };

  // The lower values are drawn in reverse after the upper ones, so they are kept from the one
  // in-order read of each index.
  const auto count = static_cast<std::size_t>(n);
  std::vector<double> xs(count);
  std::vector<double> lows(count);
  const auto [v0x, v0y1, v0y2] = bbs.GetBoundedValues(0);
  xs[0] = v0x;
  lows[0] = v0y2;

  style.GetFillAndStrokeOptions().WriteToRenderer(r);
  r.MoveTo(px(v0x), py(v0y1));
  for (std::size_t i = 1; i < count; ++i) {
    const auto [vx, vy1, vy2] = bbs.GetBoundedValues(static_cast<int>(i));
    xs[i] = vx;
    lows[i] = vy2;
    // With an offset of 2, indices 1 and 2 only move the pen, so the outline starts at index 2.
    if (i > offset) {
      r.LineTo(px(vx), py(vy1));
    } else {
      r.MoveTo(px(vx), py(vy1));
    }
  }

  const std::size_t last = count - 1;
  r.LineTo(px(xs[last]), py(lows[last]));
  // Testing before the decrement lets the unsigned index reach 0 without wrapping; with 5 points
  // and an offset of 2 it visits 4, 3, 2.
  for (std::size_t i = last + 1; i-- > offset;) {
    r.LineTo(px(xs[i]), py(lows[i]));
  }
  r.Close();
  r.FillStroke();
}

}  // namespace tickmark::Draw
