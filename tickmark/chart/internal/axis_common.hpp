#pragma once
// Steps the x and y axes share: choosing ticks and drawing grid lines.

#include <vector>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/grid_line.hpp"
#include "tickmark/chart/tick.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"

namespace tickmark::internal {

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

}  // namespace tickmark::internal
