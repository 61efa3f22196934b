#pragma once
// The legend: a framed white box over the top-left corner of the canvas listing the chart's
// visible series, each as its name followed by a short line in the series' stroke colour, width
// and dash pattern.
//
//   tickmark::Chart chart{.Series = {prices, sma}};
//   chart.Elements.push_back(tickmark::Legend(chart));
//   chart.Elements.push_back(tickmark::Legend(chart, {.FontSize = 12}));  // or with a style
//   chart.Render(tickmark::SVG, out);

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
[[nodiscard]] Renderable Legend(const Chart& c);
// As Legend(c), with userDefaults over the chart's element defaults.
[[nodiscard]] Renderable Legend(const Chart& c, const Style& userDefaults);

}  // namespace tickmark
