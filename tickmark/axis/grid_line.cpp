#include "tickmark/axis/grid_line.hpp"

#include "tickmark/util/internal/int_clamp.hpp"

namespace tickmark {

void GridLine::Render(Renderer& r, const Box& canvasBox, const Range& ra, bool isVertical,
                      const tickmark::Style& defaults) const {
  r.SetStrokeColor(Style.GetStrokeColor(defaults.GetStrokeColor()));
  r.SetStrokeWidth(Style.GetStrokeWidth(defaults.GetStrokeWidth()));
  r.SetStrokeDashArray(Style.GetStrokeDashArray(defaults.GetStrokeDashArray()));
  using util::ClampInt;
  if (isVertical) {
    const int x = ClampInt(canvasBox.Left + ra.Translate(Value));
    r.MoveTo(x, ClampInt(canvasBox.Bottom));
    r.LineTo(x, ClampInt(canvasBox.Top));
  } else {
    const int y = ClampInt(canvasBox.Bottom - ra.Translate(Value));
    r.MoveTo(ClampInt(canvasBox.Left), y);
    r.LineTo(ClampInt(canvasBox.Right), y);
  }
  r.Stroke();
}

std::vector<GridLine> GenerateGridLines(const std::vector<Tick>& ticks, const Style& majorStyle,
                                        const Style& minorStyle) {
  std::vector<GridLine> lines;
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
