#pragma once
// The resolver: a chart's record and its preset turned, once per render, into the settings its
// layout and drawing read. Internal to the library; the render frame resolves before layout.
//
// A preset is a table (PresetTable): the values it fills in where the caller left a field at
// zero, and the rules that place the title, the y axes, bar labels and legends. Only this file's
// table says which preset is on; a second preset is a second table.
//
// Each settings value carries the fields a preset decides, resolved (copies of the axes, styles
// and series list, never of the record), and refers to the record's other fields as they are.
// A settings value is valid while its record is.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tickmark/axis/tick_options.hpp"
#include "tickmark/axis/xaxis.hpp"
#include "tickmark/axis/yaxis.hpp"
#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/preset.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/series/element.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark::internal {

// How a chart's title takes part in the layout.
enum class TitleRule {
  // Line and stacked charts draw one line at the top; bar and pie charts wrap it in their box.
  // The plot is laid out without regard to it.
  Plain,
  // Wrapped at words (line and stacked charts too), and the plot laid out below it.
  Reserved,
};

// The values and rules of a preset.
struct PresetTable {
  // Filled in where the caller left a field at zero; empty: the field is used as it is.
  std::optional<Style> Shown{};     // a non-empty title's or axis name's style
  std::optional<Style> AxisLine{};  // an axis' style
  std::optional<Style> Grid{};      // a line chart axis' major grid lines (one set per chart)
  // An axis' tick options when all zero; options the caller set take its LabelZone when their
  // own is empty.
  std::optional<TickOptions> Ticks{};
  // The palette of a chart without one; false: the kind's own default palette.
  bool ColorBlindSafe = false;
  bool DirectionColoredCandles = false;  // every candlestick series colours by direction
  // The marker size of scatter series that leave MarkerSize at 0; 0 keeps the plain 6 pixels.
  double MarkerSize = 0;
  // Colour scales that leave Map empty (scatter, heatmap, so their colour bars) take Cividis();
  // false: Viridis().
  bool ColorBlindSafeMaps = false;
  // Oscillators without levels of their own draw their kind's (RSI 30 and 70, stochastic 20 and
  // 80: IndicatorLine::WithPresetLevels).
  bool IndicatorLevels = false;

  TitleRule Title = TitleRule::Plain;
  // Line charts draw the primary y axis on the left of the plot and the secondary on the right.
  bool SwapYAxisSides = false;
  // A y axis name on the left reads bottom to top beside the labels, in room kept on that side.
  bool YNameOnItsSide = false;
  // Bar labels hang their lines from one set of baselines.
  bool SharedLabelBaselines = false;
  // How Legend(chart) is drawn in a line chart or panel.
  tickmark::LegendRule Legend = tickmark::LegendRule::Fixed;
};

// The table of a preset (the Default table for values outside the enumeration).
[[nodiscard]] const PresetTable& PresetTableOf(Preset preset) noexcept;

// A line chart's settings, or a stacked chart panel's.
struct LineChartSettings {
  // c resolved with its own preset, as a lone chart renders it.
  // Implicit, so that a record can be passed where its settings are expected.
  LineChartSettings(const Chart& c);
  // c resolved with preset; keepPalette keeps c's own palette, empty or not (a panel without one
  // takes its stacked chart's).
  LineChartSettings(const Chart& c, const PresetTable& preset, bool keepPalette);

  // The record's fields no preset decides.
  const std::vector<Renderable>& Elements;
  const tickmark::Style& Canvas;
  const std::shared_ptr<const TrueTypeFont>& Font;

  // Resolved.
  tickmark::Style TitleStyle{};
  std::shared_ptr<const tickmark::ColorPalette> ColorPalette{};  // empty: the kind's default
  tickmark::XAxis XAxis{};
  tickmark::YAxis YAxis{};
  tickmark::YAxis YAxisSecondary{};
  std::vector<std::shared_ptr<tickmark::Series>> Series{};

  internal::TitleRule TitleRule = internal::TitleRule::Plain;
  bool SwapYAxisSides = false;
  bool YNameOnItsSide = false;
  tickmark::LegendRule Legend = tickmark::LegendRule::Fixed;

  // The side of the canvas the y axis of slot is drawn on: the primary axis on the right and the
  // secondary on the left, unless the preset swaps them.
  [[nodiscard]] YAxisType SideOf(YAxisType slot) const noexcept;
};

// A stacked chart's settings; its panels' are each resolved with the stacked chart's preset.
struct StackedChartSettings {
  explicit StackedChartSettings(const StackedChart& c);

  tickmark::Style TitleStyle{};
  std::shared_ptr<const tickmark::ColorPalette> ColorPalette{};
  internal::TitleRule TitleRule = internal::TitleRule::Plain;
  tickmark::LegendRule Legend = tickmark::LegendRule::Fixed;
  std::vector<LineChartSettings> Panels{};  // one per panel, in order
};

// A bar chart's settings.
struct BarChartSettings {
  // Implicit, so that a record can be passed where its settings are expected.
  BarChartSettings(const BarChart& c);

  // The record's fields no preset decides.
  const tickmark::Values& Bars;
  const std::vector<tickmark::BarSeries>& Series;
  bool Stacked = false;

  tickmark::Style TitleStyle{};
  std::shared_ptr<const tickmark::ColorPalette> ColorPalette{};
  tickmark::Style XAxis{};
  tickmark::YAxis YAxis{};
  internal::TitleRule TitleRule = internal::TitleRule::Plain;
  bool SharedLabelBaselines = false;
};

// A pie chart's settings.
struct PieChartSettings {
  explicit PieChartSettings(const PieChart& c);

  tickmark::Style TitleStyle{};
  std::shared_ptr<const tickmark::ColorPalette> ColorPalette{};
  internal::TitleRule TitleRule = internal::TitleRule::Plain;
};

// The settings type of each record.
[[nodiscard]] inline LineChartSettings Resolve(const Chart& c) {
  return LineChartSettings(c);
}
[[nodiscard]] inline StackedChartSettings Resolve(const StackedChart& c) {
  return StackedChartSettings(c);
}
[[nodiscard]] inline BarChartSettings Resolve(const BarChart& c) {
  return BarChartSettings(c);
}
[[nodiscard]] inline PieChartSettings Resolve(const PieChart& c) {
  return PieChartSettings(c);
}

}  // namespace tickmark::internal
