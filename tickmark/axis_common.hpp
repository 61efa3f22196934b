#pragma once
// Steps the x and y axes share: choosing ticks and drawing grid lines.

#include <vector>

#include "tickmark/box.hpp"
#include "tickmark/grid_line.hpp"
#include "tickmark/range.hpp"
#include "tickmark/renderer.hpp"
#include "tickmark/style.hpp"
#include "tickmark/tick.hpp"
#include "tickmark/value_formatter.hpp"

namespace tickmark::detail {

// explicitTicks when not empty; else the range's own ticks when it is a TicksProvider (given
// defaults); else GenerateContinuousTicks with axisStyle.
[[nodiscard]] std::vector<Tick> AxisTicks(const std::vector<Tick>& explicitTicks, Renderer& r,
                                          const Range& ra, bool isVertical, const Style& defaults,
                                          const Style& axisStyle, const ValueFormatter& vf);

// Draws the lines (explicit ones, else generated from ticks) whose kind's style is shown, each
// with its own style over its kind's.
void RenderGridLines(Renderer& r, const Box& canvasBox, const Range& ra, bool isVertical,
                     const std::vector<GridLine>& explicitLines, const std::vector<Tick>& ticks,
                     const Style& majorStyle, const Style& minorStyle);

// explicitLines when not empty, else GenerateGridLines(ticks, majorStyle, minorStyle).
[[nodiscard]] std::vector<GridLine> AxisGridLines(const std::vector<GridLine>& explicitLines,
                                                  const std::vector<Tick>& ticks,
                                                  const Style& majorStyle, const Style& minorStyle);

}  // namespace tickmark::detail
