#include "tickmark/series/draw_bounded_series.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tickmark/core/internal/pixels.hpp"

namespace tickmark::Draw {
namespace {

struct Pixel {
  int x = 0;
  int y = 0;
};

}  // namespace

void BoundedSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                   const Range& yrange, const Style& style, const BoundedValuesProvider& bbs,
                   int drawOffset) {
  const int n = bbs.Len();
  if (n <= 0) return;
  const std::size_t offset = static_cast<std::size_t>(std::max(drawOffset, 0));
  // Pixel sums saturate, then clamp to the renderer's ints: the canvas box may be anything.
  const internal::Pixels left{canvasBox.Left};
  const internal::Pixels bottom{canvasBox.Bottom};
  const auto px = [&](double x) { return (left + xrange.Translate(x)).ToInt(); };
  const auto py = [&](double y) { return (bottom - yrange.Translate(y)).ToInt(); };

  // The lower points are drawn in reverse after the upper ones, so their pixels are kept from the
  // one in-order read of each index.
  const auto count = static_cast<std::size_t>(n);
  std::vector<Pixel> lows(count);
  const auto [v0x, v0y1, v0y2] = bbs.GetBoundedValues(0);
  lows[0] = {px(v0x), py(v0y2)};

  style.GetFillAndStrokeOptions().WriteToRenderer(r);
  r.MoveTo(px(v0x), py(v0y1));
  for (std::size_t i = 1; i < count; ++i) {
    const auto [vx, vy1, vy2] = bbs.GetBoundedValues(static_cast<int>(i));
    const int x = px(vx);
    lows[i] = {x, py(vy2)};
    if (i > offset) {
      r.LineTo(x, py(vy1));
    } else {
      r.MoveTo(x, py(vy1));
    }
  }

  const std::size_t last = count - 1;
  r.LineTo(lows[last].x, lows[last].y);
  for (std::size_t i = last + 1; i-- > offset;) {
    r.LineTo(lows[i].x, lows[i].y);
  }
  r.Close();
  r.FillStroke();
}

}  // namespace tickmark::Draw
