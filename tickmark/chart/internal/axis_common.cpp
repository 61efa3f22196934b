/*
 * Picks an axis' ticks and grid lines, with explicit ones replacing generated ones entirely, never
 * merging with them. The ticks passed in for drawing are the source of generated grid lines, so
 * they must be chosen first.
 */
#include "tickmark/chart/internal/axis_common.hpp"

namespace tickmark::internal {

std::vector<Tick> AxisTicks(const std::vector<Tick>& explicitTicks, Renderer& r, const Range& ra,
                            bool isVertical, const Style& defaults, const Style& axisStyle,
                            const ValueFormatter& vf) {
  if (!explicitTicks.empty()) return explicitTicks;
  if (const auto* tp = dynamic_cast<const TicksProvider*>(&ra))
    return tp->GetTicks(r, defaults, vf);
  // Settings missing from axisStyle are filled from defaults before the ticks are generated.
  return GenerateContinuousTicks(r, ra, isVertical, axisStyle.InheritFrom(defaults), vf);
}

std::vector<GridLine> AxisGridLines(const std::vector<GridLine>& explicitLines,
                                    const std::vector<Tick>& ticks, const Style& majorStyle,
                                    const Style& minorStyle) {
  if (!explicitLines.empty()) return explicitLines;
  return GenerateGridLines(ticks, majorStyle, minorStyle);
}

void RenderGridLines(Renderer& r, const Box& canvasBox, const Range& ra, bool isVertical,
                     const std::vector<GridLine>& explicitLines, const std::vector<Tick>& ticks,
                     const Style& majorStyle, const Style& minorStyle) {
  // With both kinds hidden nothing could be drawn, so no lines are generated.
  if (!majorStyle.Show && !minorStyle.Show) return;
  for (const auto& gl : AxisGridLines(explicitLines, ticks, majorStyle, minorStyle)) {
    const Style& kind = gl.IsMinor ? minorStyle : majorStyle;
    // Explicit lines obey this too: a minor one is dropped when minorStyle is hidden, whatever its
    // own style says.
    if (!kind.Show) continue;
    gl.Render(r, canvasBox, ra, isVertical, gl.Style.InheritFrom(kind));
  }
}

}  // namespace tickmark::internal
