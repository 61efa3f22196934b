/*
 * Works out where a pie's disc goes and what share each slice gets, and supplies the styles the
 * slices and canvas are drawn with. The layout does not run the record's validation, so a caller
 * that wants those errors has to validate first. Each overload taking the chart passes its own box
 * on to the one taking a box.
 */
#include "tickmark/chart/internal/pie_chart_layout.hpp"

#include <algorithm>
#include <iterator>

#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/internal/values_chart.hpp"
#include "tickmark/error.hpp"

namespace tickmark::internal {

void ValidatePieChart(const PieChart& c) {
  if (c.Values.empty()) throw Error("please provide at least one value");
  CheckFiniteValues(c.Values, "pie chart");
}

Box PieChartCanvas(const PieChart& c) noexcept {
  return PieChartCanvas(c.Box());
}

Box PieChartCanvas(const Box& box) noexcept {
  const std::int64_t circleDiameter = std::min(box.Width(), box.Height());
  return box.Fit(Box{0, 0, circleDiameter, circleDiameter, false});
}

Values PieChartSlices(const Values& values) {
  // Only the positive values share the disc: counting the dropped ones in the sum would make the
  // slices of the rest add up to more (or less) than one turn.
  Values positive;
  positive.reserve(values.size());
  // For 3, -1 and 1 the shares are taken of 4, not 3. NaN fails the comparison and is dropped too,
  // but positive infinity passes, so finiteness has to be checked beforehand.
  std::copy_if(values.begin(), values.end(), std::back_inserter(positive),
               [](const Value& v) { return v.Value > 0; });
  Values shares = positive.Normalize();
  if (shares.empty()) throw Error("pie chart must contain at least (1) non-zero value");
  return shares;
}

PieChartLayout LayOutPieChart(const PieChart& c) {
  return LayOutPieChart(c, c.Box());
}

PieChartLayout LayOutPieChart(const PieChart& c, const Box& bounds) {
  return {.Canvas = PieChartCanvas(bounds), .Slices = PieChartSlices(c.Values)};
}

double PieChartLabelFontSize(const PieChart& c) noexcept {
  const std::int64_t effectiveDimension = std::min(c.GetWidth(), c.GetHeight());
  // The tests run from the largest size down, so their order matters: 1024 gives 24, while 1023
  // falls through to 18.
  if (effectiveDimension >= 2048) return 48;
  if (effectiveDimension >= 1024) return 24;
  if (effectiveDimension > 512) return 18;
  if (effectiveDimension > 256) return 12;
  return 10;
}

Style PieChartSliceStyle(const PieChart& c, const ColorPalette& palette,
                         const std::shared_ptr<const TrueTypeFont>& font, int index) {
  // Fields set in SliceStyle win over these, so a fill set there colours every slice alike,
  // whatever its index.
  return c.SliceStyle.InheritFrom({.StrokeWidth = 5.0,
                                   .StrokeColor = ColorWhite,
                                   .FillColor = palette.GetSeriesColor(index),
                                   .FontSize = PieChartLabelFontSize(c),
                                   .FontColor = palette.TextColor(),
                                   .Font = font});
}

Style PieChartCanvasDefaults(const ColorPalette& palette) {
  return {.StrokeColor = palette.CanvasStrokeColor(), .FillColor = palette.CanvasColor()};
}

}  // namespace tickmark::internal
