/*
 * Maps tick values to lines on the canvas: generation picks the inner ticks and copies a style
 * into each line, and rendering later turns the value into pixels through the range.
 */
#include "tickmark/axis/grid_line.hpp"

#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/internal/stroke_line.hpp"

namespace tickmark {

void GridLine::Render(Renderer& r, const Box& canvasBox, const Range& ra, bool isVertical,
                      const tickmark::Style& defaults) const {
  r.SetStrokeColor(Style.GetStrokeColor(defaults.GetStrokeColor()));
  r.SetStrokeWidth(Style.GetStrokeWidth(defaults.GetStrokeWidth()));
  r.SetStrokeDashArray(Style.GetStrokeDashArray(defaults.GetStrokeDashArray()));
  using internal::Pixels;
  const Pixels left{canvasBox.Left};
  const Pixels bottom{canvasBox.Bottom};
  if (isVertical) {
    const Pixels x = left + ra.Translate(Value);
    internal::StrokeLine(r, x, bottom, x, Pixels{canvasBox.Top});
  } else {
    // Pixel y grows downwards, so the offset is subtracted from the bottom and larger offsets lie
    // higher.
    const Pixels y = bottom - ra.Translate(Value);
    internal::StrokeLine(r, left, y, Pixels{canvasBox.Right}, y);
  }
}

std::vector<GridLine> GenerateGridLines(const std::vector<Tick>& ticks, const Style& majorStyle,
                                        const Style& minorStyle) {
  std::vector<GridLine> lines;
  // The early return also keeps size() - 2 below from wrapping round, as the size is unsigned.
  if (ticks.size() < 3) return lines;
  lines.reserve(ticks.size() - 2);
  bool minor = false;
  for (std::size_t i = 1; i + 1 < ticks.size(); ++i) {
    lines.push_back({minor, minor ? minorStyle : majorStyle, ticks[i].Value});
    minor = !minor;
  }
  return lines;
}

}  // namespace tickmark
