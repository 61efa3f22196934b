#include "tickmark/chart/internal/bar_chart_layout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "absl/strings/str_format.h"
#include "tickmark/chart/internal/bar_series_layout.hpp"
#include "tickmark/chart/internal/chart_constants.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/chart/internal/values_chart.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/core/round_range.hpp"
#include "tickmark/error.hpp"
#include "tickmark/text/text.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::internal {
namespace {

// The chart area's fixed top and left margins, and the right and bottom ones unless the
// background padding sets them.
constexpr std::int64_t kCanvasTop = 20;
constexpr std::int64_t kCanvasLeft = 20;
constexpr std::int64_t kDefaultPaddingRight = 10;
constexpr std::int64_t kDefaultPaddingBottom = 50;
constexpr double kBarStrokeWidth = 3;

// numerator / n rounded up, computed in floating point.
std::int64_t CeilDiv(std::int64_t numerator, std::int64_t n) noexcept {
  return util::TruncInt64(std::ceil(static_cast<double>(numerator) / static_cast<double>(n)));
}

std::int64_t BarCount(const BarChart& c) noexcept {
  return static_cast<std::int64_t>(c.Bars.size());
}

// Bars × (barWidth + spacing), saturating.
std::int64_t TotalBarWidth(const BarChart& c, std::int64_t barWidth, std::int64_t spacing) {
  return (BarCount(c) * (Pixels{barWidth} + spacing)).Value();
}

std::int64_t EffectiveBarSpacing(const BarChart& c, const Box& canvas) {
  if (TotalBarWidth(c, c.GetBarWidth(), c.GetBarSpacing()) <= canvas.Width()) {
    return c.GetBarSpacing();
  }
  const std::int64_t lessBarWidths =
      (Pixels{canvas.Width()} - BarCount(c) * Pixels{c.GetBarWidth()}).Value();
  return lessBarWidths > 0 ? CeilDiv(lessBarWidths, BarCount(c)) : 0;
}

std::int64_t EffectiveBarWidth(const BarChart& c, const Box& canvas, std::int64_t spacing) {
  if (TotalBarWidth(c, c.GetBarWidth(), spacing) <= canvas.Width()) return c.GetBarWidth();
  const std::int64_t totalLessBarSpacings =
      (Pixels{canvas.Width()} - BarCount(c) * Pixels{spacing}).Value();
  return totalLessBarSpacings > 0 ? CeilDiv(totalLessBarSpacings, BarCount(c)) : 0;
}

// The height of the band the category axis needs under the canvas: 5 (the tick), or the tallest
// label wrapped to the configured slot width (BarWidth + BarSpacing) plus a 10 pixel margin above
// and below.
std::int64_t XAxisHeight(const BarChart& c, Renderer& r, const Style& axisStyle) {
  const std::int64_t slotWidth = std::int64_t{c.GetBarWidth()} + std::int64_t{c.GetBarSpacing()};
  std::int64_t height = kTickLength;
  for (const auto& bar : c.Bars) {
    if (bar.Label.empty()) continue;
    const std::vector<std::string> lines = Text::WrapFit(r, bar.Label, slotWidth, axisStyle);
    const std::int64_t linesHeight = Text::MeasureLines(r, lines, axisStyle).Height();
    height = std::max(height, (Pixels{linesHeight} + 2 * kAxisLabelMargin).Value());
  }
  return height;
}

// Throws the "canvas too narrow" error unless the canvas, left to right, has a pixel for every
// bar: with fewer the rounded-up bar sizes run far past it (and, through the layout, turn it
// inside out).
void CheckBarsFit(const BarChart& c, const Box& canvas) {
  const auto n = static_cast<std::int64_t>(std::min<std::size_t>(
      c.Bars.size(), static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max())));
  const std::int64_t canvasWidth = (Pixels{canvas.Right} - canvas.Left).Value();
  if (n <= canvasWidth) return;
  throw Error(
      absl::StrFormat("canvas too narrow: %d pixels wide for %d bars (each bar needs a "
                      "pixel)",
                      std::max<std::int64_t>(canvasWidth, 0), n));
}

// The canvas with its right edge moved in, by less than a pixel per bar, when the rounded-up bar
// sizes would run past it: bars then end exactly at the canvas' right edge, where the y axis sits.
// Needs at least one pixel per bar.
Box BarsFittedCanvas(const BarChart& c, const Box& canvas) {
  const std::int64_t width = canvas.Width();
  if (BarChartSizes(c, canvas).Total <= width) return canvas;
  // On a canvas a whole number of pixels per bar wide the rounded-up sizes come out exact.
  const std::int64_t n = BarCount(c);
  Box fitted = canvas;
  fitted.Right = canvas.Left + (width / n) * n;
  return fitted;
}

void SetRangeDomain(const Box& canvas, Range& yr) {
  yr.SetDomain(Pixels{canvas.Height()}.ToInt());
}

}  // namespace

void ValidateBarChart(const BarChart& c) {
  if (c.Bars.empty()) throw Error("please provide at least one bar");
  CheckFiniteValues(c.Bars, "bar chart");
  if (c.BarWidth < 0 || c.BarSpacing < 0) {
    throw Error("bar width and bar spacing must not be negative");
  }
}

Box BarChartBox(const BarChart& c) noexcept {
  const std::int64_t dpr = c.Background.Padding.GetRight(kDefaultPaddingRight);
  const std::int64_t dpb = c.Background.Padding.GetBottom(kDefaultPaddingBottom);
  return {kCanvasTop, kCanvasLeft, (Pixels{c.GetWidth()} - dpr).Value(),
          (Pixels{c.GetHeight()} - dpb).Value(), false};
}

Box BarChartBounds(const BarChart& c, const BarChartSettings& s, const RenderContext& context) {
  const Box box = BarChartBox(c);
  if (s.TitleRule != TitleRule::Reserved) return box;
  return BelowTitle(box, c.Title, s.TitleStyle,
                    ValuesChartTitleBottom(context, c.Title, s.TitleStyle, box));
}

std::shared_ptr<Range> BarChartRange(const BarChartSettings& c) {
  if (c.YAxis.Range && !c.YAxis.Range->IsZero()) return c.YAxis.Range;
  double min = kMaxFloat;
  double max = -kMaxFloat;
  const auto widen = [&](double v) {
    min = std::min(min, v);
    max = std::max(max, v);
  };
  if (!c.YAxis.Ticks.empty()) {
    for (const auto& t : c.YAxis.Ticks)
      widen(t.Value);
  } else if (!c.Series.empty()) {
    const auto [lo, hi] = BarSeriesExtent(c.Series, c.Stacked);
    widen(lo);
    widen(hi);
  } else {
    for (const auto& b : c.Bars)
      widen(b.Value);
  }
  if (BarsFromZero(c)) {
    // The range takes in zero, where the bars start (BarsFromZero), so their lengths encode the
    // values.
    auto round = std::make_shared<RoundRange>();
    round->SetMin(min > 0 ? 0 : min);
    round->SetMax(max < 0 ? 0 : max);
    return round;
  }
  return std::make_shared<ContinuousRange>(ContinuousRange::Fields{.Min = min, .Max = max});
}

bool BarsFromZero(const BarChartSettings& c) noexcept {
  return (!c.YAxis.Range || c.YAxis.Range->IsZero()) && c.YAxis.TickOptions.Round &&
         c.YAxis.Ticks.empty();
}

ValueFormatter BarChartFormatter(const BarChartSettings& c) {
  return c.YAxis.ValueFormatter ? c.YAxis.ValueFormatter : ValueFormatter(FloatValueFormatter);
}

std::vector<Tick> BarChartTicks(const BarChartSettings& c, const RenderContext& context,
                                const Range& yr) {
  if (!c.YAxis.Style.Show) return {};
  return c.YAxis.GetTicks(context.R, yr, BarChartAxesDefaults(context.Palette, context.Font),
                          BarChartFormatter(c));
}

Box BarChartAdjustedCanvas(const BarChart& c, const BarChartSettings& s,
                           const RenderContext& context, const Box& canvas, const Range& yr,
                           const std::vector<Tick>& yticks) {
  Renderer& r = context.R;
  const Style axesDefaults = BarChartAxesDefaults(context.Palette, context.Font);
  Box axesOuterBox = canvas;
  const std::int64_t totalWidth = BarChartSizes(c, canvas).Total;
  const Box bounds = BarChartBounds(c, s, context);
  if (s.XAxis.Show) {
    const Style axisStyle = s.XAxis.InheritFrom(axesDefaults);
    axisStyle.WriteToRenderer(r);
    const std::int64_t xaxisHeight = XAxisHeight(c, r, axisStyle);
    // The band under the canvas may use the bottom padding: it lifts the canvas only by as much as
    // it would reach below the image. Placed that far below the chart area's bottom, the box
    // makes OuterConstrain move the canvas up by exactly that.
    const Pixels overhang = Pixels{canvas.Bottom} + xaxisHeight - c.GetHeight();
    const Box xbox{canvas.Top, canvas.Left, (Pixels{canvas.Left} + totalWidth).Value(),
                   (Pixels{bounds.Bottom} + overhang).Value(), false};
    axesOuterBox = axesOuterBox.Grow(xbox);
  }
  if (s.YAxis.Style.Show) {
    // Measured on the right of the canvas, whatever the record's AxisType says.
    axesOuterBox =
        axesOuterBox.Grow(s.YAxis.Measure(r, canvas, yr, axesDefaults, yticks, YAxisPrimary));
  }
  return canvas.OuterConstrain(bounds, axesOuterBox);
}

BarSizes BarChartSizes(const BarChart& c, const Box& canvas) {
  const std::int64_t spacing = EffectiveBarSpacing(c, canvas);
  const std::int64_t width = EffectiveBarWidth(c, canvas, spacing);
  return {width, spacing, TotalBarWidth(c, width, spacing)};
}

BarChartLayout LayOutBarChart(const BarChart& c, const BarChartSettings& s,
                              const RenderContext& context) {
  BarChartLayout layout{.YRange = BarChartRange(s), .Canvas = BarChartBounds(c, s, context)};
  Range& yr = *layout.YRange;
  const double delta = yr.GetMax() - yr.GetMin();
  if (delta == 0) throw Error("invalid data range; cannot be zero");
  if (std::isinf(delta)) throw Error("invalid data range; cannot be infinite");
  if (std::isnan(delta)) throw Error("invalid data range; cannot be nan");
  SetRangeDomain(layout.Canvas, yr);

  // Before the axes measure every label: what does not fit now cannot fit later.
  CheckBarsFit(c, layout.Canvas);
  if (s.YAxis.Style.Show) {
    layout.YTicks = BarChartTicks(s, context, yr);
    layout.Canvas = BarChartAdjustedCanvas(c, s, context, layout.Canvas, yr, layout.YTicks);
    SetRangeDomain(layout.Canvas, yr);
  }
  CheckBarsFit(c, layout.Canvas);
  layout.Canvas = BarsFittedCanvas(c, layout.Canvas);
  layout.Bars = BarChartSizes(c, layout.Canvas);
  return layout;
}

Style BarChartAxesDefaults(const ColorPalette& palette,
                           const std::shared_ptr<const TrueTypeFont>& font) {
  return {.StrokeColor = palette.AxisStrokeColor(),
          .FontSize = kAxisFontSize,
          .FontColor = palette.TextColor(),
          .Font = font,
          .TextHorizontalAlign = TextHorizontalAlignCenter,
          .TextVerticalAlign = TextVerticalAlignTop,
          .TextWrap = TextWrapWord};
}

Style BarChartBarDefaults(const ColorPalette& palette, int index) {
  const Color c = palette.GetSeriesColor(index);
  return {.StrokeWidth = kBarStrokeWidth, .StrokeColor = c, .FillColor = c};
}

}  // namespace tickmark::internal
