#pragma once
// The horizontal bar chart: categories down the left side with their labels wrapped beside them,
// bars growing to the right, the value axis along the bottom. Internal to the library;
// BarChart::Render lays out and draws a chart with Horizontal set through these.

#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/internal/bar_chart_layout.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/settings.hpp"

namespace tickmark::internal {

// The layout: YRange maps the values along x, YTicks are its ticks (empty when the value axis is
// hidden), Bars the bar thickness and gaps down the canvas. The title always keeps its room above
// the first bar. Throws the range errors and "canvas too narrow: <h> pixels high for <n> bars
// (each bar needs a pixel)".
[[nodiscard]] BarChartLayout LayOutHorizontalBarChart(const BarChart& c, const BarChartSettings& s,
                                                      const RenderContext& context);

// Draws the category axis (its line, ticks between the categories and the wrapped labels,
// right-aligned beside their bars) when XAxis.Show, and the value axis under the canvas when
// YAxis.Style.Show.
void DrawHorizontalBarAxes(const RenderContext& context, const BarChartSettings& s,
                           const BarChartLayout& layout, const BarChart& c);

}  // namespace tickmark::internal
