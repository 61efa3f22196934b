#pragma once
// The layout of a bar chart as values: the value range and its ticks, the canvas box and the bar
// sizes, and the steps that compute them from the record. Internal to the library; BarChart::Render
// runs LayOutBarChart through the render frame, and tests check each step's values.

#include <cstdint>
#include <memory>
#include <vector>

#include "tickmark/axis/tick.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/settings.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"

namespace tickmark::internal {

// The bar sizes on one canvas: each bar sits Spacing / 2 pixels into a slot Width + Spacing wide;
// Total is the slots' width, which can exceed the canvas by up to one pixel per bar.
struct BarSizes {
  std::int64_t Width = 0;
  std::int64_t Spacing = 0;
  std::int64_t Total = 0;
};

// Everything a bar chart is drawn from, besides its record.
struct BarChartLayout {
  std::shared_ptr<Range> YRange{};  // the caller's non-zero range, else a new one
  std::vector<Tick> YTicks{};       // empty when the y axis is hidden
  Box Canvas{};                     // the plotting area, bars fitted
  BarSizes Bars{};                  // the bar sizes on Canvas
};

// Whether bars grow from zero, up or down, rather than up from the value axis' bottom: with
// round ticks (the preset's) on a range from the data, which then takes in zero.
[[nodiscard]] bool BarsFromZero(const BarChartSettings& c) noexcept;

// Throws the record's own errors: no bars, a value that is not finite, a negative bar width or
// spacing.
void ValidateBarChart(const BarChart& c);

// The chart area: top and left 20, right and bottom inside the background padding's right and
// bottom (10 and 50 unless set): (20, 20, 1014, 350) for the default 1024 by 400 chart.
[[nodiscard]] Box BarChartBox(const BarChart& c) noexcept;

// The box the canvas must stay inside: BarChartBox, and with the reserved title rule below the
// title.
[[nodiscard]] Box BarChartBounds(const BarChart& c, const BarChartSettings& s,
                                 const RenderContext& context);

// YAxis.Range when present and not zero, unchanged; else a new range from the smallest to the
// largest tick value when there are ticks, else over the series' extent (BarSeriesExtent) when
// there are series, else from the smallest to the largest bar (the largest
// float and its negative when there are neither); a round range that takes in zero when
// BarsFromZero.
[[nodiscard]] std::shared_ptr<Range> BarChartRange(const BarChartSettings& c);

// YAxis.ValueFormatter, else FloatValueFormatter.
[[nodiscard]] ValueFormatter BarChartFormatter(const BarChartSettings& c);

// The y axis' ticks when it is shown, else none.
[[nodiscard]] std::vector<Tick> BarChartTicks(const BarChartSettings& c,
                                              const RenderContext& context, const Range& yr);

// The canvas pulled in until the bar labels and the y axis' labels fit inside the chart.
[[nodiscard]] Box BarChartAdjustedCanvas(const BarChart& c, const BarChartSettings& s,
                                         const RenderContext& context, const Box& canvas,
                                         const Range& yr, const std::vector<Tick>& yticks);

// The bar sizes on canvas: the configured ones, else narrower gaps, else narrower bars.
[[nodiscard]] BarSizes BarChartSizes(const BarChart& c, const Box& canvas);

// The layout of c, setting the range's domain. Throws the range errors ("invalid data range; ...")
// and the "canvas too narrow" error.
[[nodiscard]] BarChartLayout LayOutBarChart(const BarChart& c, const BarChartSettings& s,
                                            const RenderContext& context);

// The style defaults of a bar chart.
[[nodiscard]] Style BarChartAxesDefaults(const ColorPalette& palette,
                                         const std::shared_ptr<const TrueTypeFont>& font);
[[nodiscard]] Style BarChartBarDefaults(const ColorPalette& palette, int index);

}  // namespace tickmark::internal
