#pragma once
// Steps the x and y axes share: choosing ticks and drawing grid lines.

#include <vector>

#include "tickmark/axis/grid_line.hpp"
#include "tickmark/axis/tick.hpp"
#include "tickmark/axis/tick_options.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"

namespace tickmark::internal {

// The ticks of an axis, the first that applies:
// - explicitTicks when not empty;
// - GenerateLogTicks for a LogRange;
// - GenerateMarketCalendarTicks for a MarketHoursRange when options.Calendar;
// - the range's own ticks when it is a TicksProvider (given defaults, and vf with times moved into
//   options.LabelZone when set);
// - on a time axis (vf is TimeValueFormatter, as time series give), GenerateCalendarTicks when
//   options.Calendar, else continuous ticks with times shown in options.LabelZone when set;
// - on a number axis, GenerateRoundTicks when options.Round;
// - GenerateContinuousTicks with axisStyle over defaults and vf.
// The option generators label with axisVf, the axis's own formatter, when it is set. Throws the
// Error of LoadZone for an unknown options.LabelZone.
[[nodiscard]] std::vector<Tick> AxisTicks(const std::vector<Tick>& explicitTicks, Renderer& r,
                                          const Range& ra, bool isVertical, const Style& defaults,
                                          const Style& axisStyle, const ValueFormatter& vf,
                                          const TickOptions& options, const ValueFormatter& axisVf);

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
