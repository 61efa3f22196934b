#pragma once
// The layout of a line chart as values: its ranges, value formatters, ticks and canvas box per
// axis, and the steps that compute them from the record. Internal to the library; Chart::Render
// runs LayOutLineChart through the render frame, and tests check each step's values.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "tickmark/axis/tick.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/internal/chart_constants.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/settings.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"
#include "tickmark/error.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark::internal {

// One value per axis slot of a line chart.
template <class T>
struct Axes {
  T X{};           // the x axis, under the canvas
  T Y{};           // the primary y axis, right of the canvas
  T YSecondary{};  // the secondary y axis, left of the canvas

  // The y slot of a series' axis: Y for primary, YSecondary for secondary, nullptr for any other
  // value (such series take part in the x range only, and are not drawn).
  [[nodiscard]] const T* ForY(YAxisType axis) const noexcept {
    if (axis == YAxisPrimary) return &Y;
    if (axis == YAxisSecondary) return &YSecondary;
    return nullptr;
  }
  [[nodiscard]] T* ForY(YAxisType axis) noexcept {
    return const_cast<T*>(static_cast<const Axes&>(*this).ForY(axis));
  }
};

using AxisRanges = Axes<std::shared_ptr<Range>>;

// Everything a line chart is drawn from, besides its record and settings.
struct LineChartLayout {
  AxisRanges Ranges{};                // never empty: the caller's ranges, else new ones
  Axes<ValueFormatter> Formatters{};  // the tick label formatters
  Axes<std::vector<Tick>> Ticks{};    // empty for a hidden axis
  Box Canvas{};                       // the plotting area the ranges' domains match
  Box Bounds{};                       // the area canvas, axes and labels were laid out in
};

// The extent of some data values on one axis; min above max until a value widens it. An infinity
// wins over NaN and NaN over any number, so bad data reach the range checks instead of vanishing.
struct DataBounds {
  double min = kMaxFloat;
  double max = -kMaxFloat;
  void Widen(double v);
};

// Whether the chart draws s: its style entirely unset, or Show set.
[[nodiscard]] bool IsVisible(const Series& s);

// "please provide at least one series" or "must have (1) visible series; ...", or nothing.
[[nodiscard]] std::optional<Error> CheckLineChartSeries(const Chart& c);

// The bounds of the visible series' values per slot (x: every visible series; a y slot: the
// series on that axis). Candles add their whole first and last days to x.
[[nodiscard]] Axes<DataBounds> LineChartDataBounds(const LineChartSettings& c);

// The range of each slot, bounds set: from the caller's ticks, else from the visible series' data
// when the range (the caller's, else a new one) is zero; the y bounds rounded to whole units when
// the axis is shown. The secondary range takes data only when some series is on that axis.
[[nodiscard]] AxisRanges LineChartRanges(const LineChartSettings& c);

// "infinite x-range delta", "nan x-range delta" or "zero x-range delta; ..." for a bad x range,
// else nothing.
[[nodiscard]] std::optional<Error> CheckXRange(const Range& x);

// The first bad range delta (x, y, then the secondary y when some series is on that axis), with
// the series at fault as its Where() when one is found (LocateRangeFault).
[[nodiscard]] std::optional<Error> CheckLineChartRanges(const LineChartSettings& c,
                                                        const AxisRanges& ranges);

// The formatters: the last formatter-providing series' per axis, then the axes' own.
[[nodiscard]] Axes<ValueFormatter> LineChartFormatters(const LineChartSettings& c);

// Whether any axis is shown.
[[nodiscard]] bool HasAxes(const LineChartSettings& c) noexcept;

// Whether any visible annotation series is present.
[[nodiscard]] bool HasAnnotationSeries(const LineChartSettings& c);

// The ticks of every shown axis; none for a hidden one.
[[nodiscard]] Axes<std::vector<Tick>> LineChartTicks(const LineChartSettings& c,
                                                     const RenderContext& context,
                                                     const AxisRanges& ranges,
                                                     const Axes<ValueFormatter>& formatters);

// canvas pulled in inside bounds until every shown axis' labels fit.
[[nodiscard]] Box AxesAdjustedCanvas(const LineChartSettings& c, const RenderContext& context,
                                     const Box& bounds, const Box& canvas, const AxisRanges& ranges,
                                     const Axes<std::vector<Tick>>& ticks);

// canvas pulled in inside bounds until every visible annotation's callout fits.
[[nodiscard]] Box AnnotationAdjustedCanvas(const LineChartSettings& c, const RenderContext& context,
                                           const Box& bounds, const Box& canvas,
                                           const AxisRanges& ranges);

// Sets each range's domain to the canvas' width (x) or height (y).
void SetRangeDomains(const Box& canvas, const AxisRanges& ranges);

// The layout of c inside bounds (the chart's Box() for a lone chart), or the range error that ends
// the render once the background is written. Sets the ranges' bounds and domains.
[[nodiscard]] LayoutOrError<LineChartLayout> LayOutLineChart(const LineChartSettings& c,
                                                             const RenderContext& context,
                                                             const Box& bounds);

// The area of a width by height image inside background's padding (5 on each side unless set;
// sides beyond the int range count as the int limits); not marked set.
[[nodiscard]] Box LineChartBox(const Style& background, std::int64_t width,
                               std::int64_t height) noexcept;

// The style defaults of a line chart, from the palette and the font in use.
[[nodiscard]] Style LineChartAxesDefaults(const ColorPalette& palette,
                                          const std::shared_ptr<const TrueTypeFont>& font);
[[nodiscard]] Style LineChartSeriesDefaults(const ColorPalette& palette,
                                            const std::shared_ptr<const TrueTypeFont>& font,
                                            int index);
[[nodiscard]] Style LineChartCanvasDefaults(const ColorPalette& palette);

// Each series' Validate in order, visible or not (empty entries skipped); the first error, or
// nothing. Render does not call it.
[[nodiscard]] std::optional<Error> ValidateSeries(
    const std::vector<std::shared_ptr<Series>>& series);

}  // namespace tickmark::internal
