#pragma once
// The caller lists of the chart records checked against kMaxListEntries (input_limits.hpp) before
// a render copies or reads them.
//
//   void Chart::Render(...) const { internal::CheckRecordLimits(*this); ... }

namespace tickmark {
struct Chart;
struct BarChart;
struct PieChart;
struct StackedChart;
}  // namespace tickmark

namespace tickmark::internal {

// Throws Error "too many x axis ticks: N, the limit is 10000" (likewise "y axis ticks",
// "secondary y axis ticks", "x axis grid lines", "y axis grid lines", "secondary y axis grid
// lines", "series", "annotations" of an AnnotationSeries) for the first list past the limit.
void CheckRecordLimits(const Chart& c);
// The y axis ticks and grid lines and the series of a bar chart.
void CheckRecordLimits(const BarChart& c);
// Throws Error "too many pie chart values: N, the limit is 10000".
void CheckRecordLimits(const PieChart& c);
// Nothing: a stacked chart's lists are its panels', which the stacked chart's own check
// (CheckStackedChart) takes in panel order together with each panel's other errors.
inline void CheckRecordLimits(const StackedChart& /*c*/) noexcept {}

}  // namespace tickmark::internal
