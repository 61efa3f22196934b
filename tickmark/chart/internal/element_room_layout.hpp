#pragma once
// A line chart laid out in the room its elements leave it. Internal to the library; a lone chart
// and each panel of a stacked chart are laid out with it.

#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark::internal {

// The layout of c inside chartBox less the room c's elements reserve (Renderable::Reserved), or
// the range error LayOutLineChart returns. The elements are asked first before the layout, then
// with the laid-out canvas and where the data lies; when that changes what they reserve (a legend
// that would cover data in every corner moves outside), c is laid out again with the new room.
[[nodiscard]] LayoutOrError<LineChartLayout> LayOutLineChartAroundElements(
    const LineChartSettings& c, const RenderContext& context, const Box& chartBox);

}  // namespace tickmark::internal
