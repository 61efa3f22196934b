#pragma once
// The colour bar: a chart element showing the colour scale of a series (ScatterSeries,
// HeatmapSeries) as a smooth strip beside the plot, with round-number ticks and a name.
//
//   chart.Series.push_back(tickmark::Make<tickmark::HeatmapSeries>({.Name = "corr", ...}));
//   chart.Elements.push_back(tickmark::ColorBar({.Name = "Correlation"}));
//
// Like an outside legend it reserves its room: the line chart's plot shrinks to make space, and a
// legend outside on the same side sits beyond it.

#include <string>

#include "tickmark/backend/style.hpp"
#include "tickmark/core/value_formatter.hpp"
#include "tickmark/series/element.hpp"

namespace tickmark {

// Where a colour bar goes.
enum class ColorBarPlacement {
  Right = 0,  // vertical, right of the plot and its labels, as tall as the canvas
  Below = 1,  // horizontal, under the plot and its labels, as wide as the canvas
};

// The options of a colour bar.
struct ColorBarOptions {
  // The series whose scale is shown, by name; empty: the first visible series with a colour scale
  // (ColorScaleProvider returning one).
  std::string Series{};
  // The text along the bar (beside a vertical bar, reading downwards; under a horizontal one);
  // empty: none.
  std::string Name{};
  ColorBarPlacement Placement = ColorBarPlacement::Right;
  // The strip's thickness in pixels; 0 means 14.
  int Thickness = 0;
  // Formats the tick labels; empty: round-number labels (log labels for a log norm).
  tickmark::ValueFormatter ValueFormatter{};
  // Text and frame options over the chart's element defaults: font, DefaultTextColor, 10 points,
  // a 1 pixel DefaultAxisColor frame and ticks.
  tickmark::Style Style{};
};

// A chart element drawing a colour bar as options ask. A line chart without a series that colours
// by value draws none and reserves nothing, and so do bar and pie charts. Log norms get log
// ticks; the strip is linear in value otherwise (a two-slope norm's colours change faster on the
// shorter side of its centre). The strip is one band per pixel, each the scale's colour for the
// value at that pixel.
[[nodiscard]] Renderable ColorBar(ColorBarOptions options = {});

}  // namespace tickmark
