#pragma once
// Bar charts of several series: their checks, the chart laid out for them, their drawing and
// their legend entries. Internal to the library; BarChart::Render uses these when Series is set
// or the chart is horizontal.

#include <memory>
#include <utility>
#include <vector>

#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/bar_series.hpp"
#include "tickmark/chart/internal/bar_chart_layout.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/settings.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark::internal {

// Throws the series errors documented on BarChart::Render.
void ValidateBarSeries(const BarChart& c);

// c's Bars as one series over their labels (Categories), for the horizontal chart.
[[nodiscard]] BarChart AsOneSeries(const BarChart& c);

// c with one label-only bar per category, so that the bar chart's layout (slots, wrapped labels)
// serves the series unchanged.
[[nodiscard]] BarChart WithCategoryBars(const BarChart& c);

// The smallest and largest value the series draw: 0, every bar's end (for stacked series the
// positive and negative sums) and every error bar's ends.
[[nodiscard]] std::pair<double, double> BarSeriesExtent(const std::vector<BarSeries>& series,
                                                        bool stacked);

// Draws every series' bars, their error bars and, when asked, their value labels.
void DrawBarSeries(const RenderContext& context, const BarChartSettings& s,
                   const BarChartLayout& layout, const BarChart& c);

// Draws the one-series chart's value labels, when asked.
void DrawBarValueLabels(const RenderContext& context, const BarChartSettings& s,
                        const BarChartLayout& layout, const BarChart& c);

// One entry per series for the legend: the series' name and style, drawn as a filled swatch.
[[nodiscard]] std::vector<std::shared_ptr<Series>> BarLegendSeries(const BarChart& c);

}  // namespace tickmark::internal
