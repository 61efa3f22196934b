#pragma once
// The legend: a framed white box over the top-left corner of the canvas listing the chart's
// visible series, each as its name followed by a short line in the series' stroke colour, width
// and dash pattern.
//
//   tickmark::Chart chart{.Series = {prices, sma}};
//   chart.Elements.push_back(tickmark::Legend(chart));
//   chart.Elements.push_back(tickmark::Legend(chart, {.FontSize = 12}));  // or with a style
//   chart.Render(tickmark::SVG, out);

#include "tickmark/chart.hpp"
#include "tickmark/series.hpp"
#include "tickmark/style.hpp"

namespace tickmark {

// The built-in legend style: white fill, DefaultTextColor text at font size 8, framed in
// DefaultAxisColor at width 1.
[[nodiscard]] Style LegendDefaults();

// A chart element drawing the legend of c. The element keeps a reference to c and reads c.Series
// each time it is drawn (series added later are listed too), so c must outlive every call of the
// element; a temporary chart is refused at compile time.
//
// Listed are the series whose style is entirely unset or has Show set, except annotation series;
// each row's line takes the series' style over c.styleDefaultsSeries(position in c.Series), so its
// colour matches the series'. A series with an empty name takes no row. Text styles cascade:
// userDefaults, then the chart's element defaults (its font), then LegendDefaults(). The box is
// the widest label + 40 pixels wide, its top-left corner on the canvas box's; without rows it is
// a 10 by 10 pixel frame. Reports nothing.
[[nodiscard]] Renderable Legend(const Chart& c);
[[nodiscard]] Renderable Legend(const Chart& c, const Style& userDefaults);
Renderable Legend(const Chart&& c) = delete;
Renderable Legend(const Chart&& c, const Style& userDefaults) = delete;

}  // namespace tickmark
