#pragma once
// One switch for charts that read well without tuning.
//
//   tickmark::Chart chart{.Preset = tickmark::Preset::Publication, .Title = "Prices", ...};
//
// Preset::Default (the zero value) renders exactly as a record without the field. With the
// publication preset, Render resolves the record once, before layout, into the settings it draws
// with (the caller's record is neither copied nor changed), filling in what the caller left at its
// zero value:
//   - title and axis names shown when they are not empty (TitleStyle, NameStyle zero);
//   - axes shown with a 1 pixel line (Style zero), the secondary y axis only when a series is on
//     it; on a line chart the primary y axis on the left of the plot and the secondary on the
//     right;
//   - tick options: ReadableTickOptions() (round and calendar ticks, labels in UTC) when the
//     axis's TickOptions is all zero; otherwise the caller's options, with LabelZone "UTC" when
//     it is empty (so turning round ticks off is TickOptions{.LabelZone = "UTC"});
//   - light major grid lines behind the data (GridMajorStyle zero);
//   - ColorBlindSafePalette (ColorPalette empty);
//   - candles whose frame and wick take the colour of their direction (every CandlestickSeries);
//   - oscillators between their usual levels: an RSISeries without Levels draws them at 30 and 70,
//     a StochasticSeries at 20 and 80;
//   - room reserved under the title (and, on a line chart, beside a left axis' name) so that no
//     text overlaps the plot or runs off the image;
//   - bar charts: the value axis from zero (round ticks), both axis lines visible;
//   - stacked charts: the title wrapped above the top panel, and every panel as its Chart with
//     the preset (a panel without its own palette takes the stacked chart's).
// Legend(chart) drawn in a line chart or panel with the preset is a placed legend at
// LegendBestOrOutside: the first inside corner that hides no data point, else right of the plot,
// which is then laid out again with the room for it.
// Overriding is setting the field. A Style left entirely unset takes the preset's; a Style with
// any field set keeps those fields and its Show (so Style{.StrokeWidth = 2} without Show hides the
// axis) and takes the preset's values only for the fields it leaves unset. Other fields (palette,
// tick options, sizes) are the caller's whenever they are not zero.

namespace tickmark {

// The set of defaults a chart renders with.
enum class Preset : int {
  Default = 0,      // the library's plain defaults, unchanged
  Publication = 1,  // the defaults listed above
};

}  // namespace tickmark
