#pragma once
// The layout of a pie chart as values: the square the disc fills and the slices' shares, and the
// steps and styles they come from. Internal to the library; PieChart::Render runs LayOutPieChart
// through the render frame, and tests check each step's values.

#include <memory>

#include "tickmark/backend/style.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark::internal {

// Everything a pie chart is drawn from, besides its record.
struct PieChartLayout {
  Box Canvas{};     // the square the disc fills
  Values Slices{};  // the positive values, each with its share of their sum as Value
};

// Throws the record's own errors: no values, or a value that is not finite.
void ValidatePieChart(const PieChart& c);

// The chart box fitted to a square of its smaller side; for the formulas of Box::Fit this keeps
// the box's extent (an odd side loses a pixel). The pie's radius comes from the smaller side.
[[nodiscard]] Box PieChartCanvas(const PieChart& c) noexcept;
// box fitted to a square of its smaller side, the same way.
[[nodiscard]] Box PieChartCanvas(const Box& box) noexcept;

// The positive values with their shares of the positive values' sum; throws "pie chart must
// contain at least (1) non-zero value" when none is left.
[[nodiscard]] Values PieChartSlices(const Values& values);

// The layout of c.
[[nodiscard]] PieChartLayout LayOutPieChart(const PieChart& c);
// The layout of c with the disc inside bounds instead of the chart box.
[[nodiscard]] PieChartLayout LayOutPieChart(const PieChart& c, const Box& bounds);

// The slice labels' size: like the title's, except that a smaller side of exactly 512 or 256
// takes the next size down (12, 10).
[[nodiscard]] double PieChartLabelFontSize(const PieChart& c) noexcept;

// The style of the slice at index: SliceStyle over a white 5 pixel stroke, the palette's series
// colour as fill, the label size and the palette's text colour in the font in use.
[[nodiscard]] Style PieChartSliceStyle(const PieChart& c, const ColorPalette& palette,
                                       const std::shared_ptr<const TrueTypeFont>& font, int index);

// The canvas' defaults: the palette's canvas fill and stroke colours.
[[nodiscard]] Style PieChartCanvasDefaults(const ColorPalette& palette);

}  // namespace tickmark::internal
