#pragma once
// The legend: a framed white box over the top-left corner of the canvas listing the chart's
// visible series, each as its name followed by a short line in the series' stroke colour, width
// and dash pattern.
//
//   tickmark::Chart chart{.Series = {prices, sma}};
//   chart.Elements.push_back(tickmark::Legend(chart));
//   chart.Elements.push_back(tickmark::Legend(chart, {.FontSize = 12}));  // or with a style
//   chart.Render(tickmark::SVG, out);
//
// A placed legend chooses its corner, or sits outside the plot, and shows what each series draws:
//
//   chart.Elements.push_back(
//       tickmark::Legend(chart, tickmark::LegendOptions{.Placement = tickmark::LegendBest}));

#include "tickmark/backend/style.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark {

// The built-in legend style: white fill, DefaultTextColor text at font size 8, framed in
// DefaultAxisColor at width 1.
[[nodiscard]] Style LegendDefaults();

// A chart element drawing the legend of the chart it is drawn in: the series of that render, read
// when drawn (series added after the element was made are listed too). c is not kept, so the chart
// with its elements can be copied, moved and returned freely; it stays a parameter for callers
// that write Legend(chart).
//
// Listed are the series whose style is entirely unset or has Show set, except annotation series;
// each row's line takes the series' style over the series defaults of its position in the chart's
// Series (ElementContext::SeriesDefaults), so its colour matches the series'. A series with an
// empty name takes no row. Text styles cascade: userDefaults, then the chart's element defaults
// (the font in use), then LegendDefaults(). The box is the widest label + 40 pixels wide, its
// top-left corner on the canvas box's; without rows (as in bar and pie charts, which have no
// series) it is a 10 by 10 pixel frame. Reports nothing.
// Drawn in a line chart that renders with the publication preset (its Preset, or for a panel its
// stacked chart's), it is Legend(c, LegendOptions{.Placement = LegendBestOrOutside}) instead.
[[nodiscard]] Renderable Legend(const Chart& c);
// As Legend(c), with userDefaults over the chart's element defaults.
[[nodiscard]] Renderable Legend(const Chart& c, const Style& userDefaults);

// Where a placed legend goes.
enum class LegendPlacement {
  TopLeft,      // inside the canvas, at its top-left corner
  TopRight,     // inside the canvas, at its top-right corner
  BottomLeft,   // inside the canvas, at its bottom-left corner
  BottomRight,  // inside the canvas, at its bottom-right corner
  // Right of the plot, its axes and their labels, top aligned with the canvas: the line chart's
  // canvas shrinks to make room. At most a third of the chart's width.
  OutsideRight,
  // Below the plot, its axes and their labels, left aligned with the canvas, entries filling rows
  // first: the line chart's canvas shrinks to make room. At most a third of the chart's height.
  Below,
  // The inside corner whose legend covers the fewest drawn data points (the pixel positions of the
  // visible series' values, both bounds of banded series); ties go to top left, then top right,
  // bottom left, bottom right.
  Best,
  // Best's corner when its legend covers no drawn data point; else OutsideRight. Whether every
  // corner covers data is known only once the plot is laid out, so the line chart lays out again
  // with the room outside when the legend moves there.
  BestOrOutside,
};
// Short names of the placements.
inline constexpr LegendPlacement LegendTopLeft = LegendPlacement::TopLeft;
inline constexpr LegendPlacement LegendTopRight = LegendPlacement::TopRight;
inline constexpr LegendPlacement LegendBottomLeft = LegendPlacement::BottomLeft;
inline constexpr LegendPlacement LegendBottomRight = LegendPlacement::BottomRight;
inline constexpr LegendPlacement LegendOutsideRight = LegendPlacement::OutsideRight;
inline constexpr LegendPlacement LegendBelow = LegendPlacement::Below;
inline constexpr LegendPlacement LegendBest = LegendPlacement::Best;
inline constexpr LegendPlacement LegendBestOrOutside = LegendPlacement::BestOrOutside;

// The options of a placed legend.
struct LegendOptions {
  LegendPlacement Placement = LegendPlacement::TopLeft;  // where the legend goes
  // Over the chart's element defaults, then LegendDefaults(), as Legend(c, userDefaults)'s.
  tickmark::Style Style{};
};

// A placed legend listing the same series as Legend(c), each entry its label followed by a sample
// drawn as the series draws: a line in its stroke colour, width and dash pattern; a filled swatch
// for filled line series; the series' dot (over its line when it draws one) for dotted series; for
// bands (Bollinger bands, BandSeries) the band's fill between its two edges, for stacked areas the
// fill under its upper edge; for histograms (of values or of samples) and box plots a bar, filled
// and outlined as its bars or boxes are; for candlesticks a rising and a falling candle in the
// colours of the chart's candles (by direction when DirectionColors is on, as under the
// publication preset).
// Rows are 6 pixels apart. The legend never reaches past the
// chart area (the image less the background padding): when the entries do not fit in one column
// (one row below the plot) they flow into more, labels too wide are shortened with an ellipsis,
// and entries that still do not fit are replaced by a last "…" entry; a legend with no room for
// one entry, or with no entries, draws nothing. Bar and pie charts reserve no room outside.
[[nodiscard]] Renderable Legend(const Chart& c, const LegendOptions& options);

struct BarChart;

// The legend of a bar chart's series (BarChart::Series), a row per named series; as
// Legend(Chart{}) and Legend(Chart{}, options), which list the same. A placed legend shows each
// series as a filled swatch in its bar colours.
[[nodiscard]] Renderable Legend(const BarChart& c);
// The bar chart's legend placed by options (see Legend(const Chart&, const LegendOptions&)).
[[nodiscard]] Renderable Legend(const BarChart& c, const LegendOptions& options);

}  // namespace tickmark
