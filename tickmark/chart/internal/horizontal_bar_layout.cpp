#include "tickmark/chart/internal/horizontal_bar_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "absl/strings/str_format.h"
#include "tickmark/axis/internal/axis_constants.hpp"
#include "tickmark/axis/xaxis.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/error.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"

namespace tickmark::internal {
namespace {

// The category labels take at most this share of the chart's width; longer ones wrap.
constexpr std::int64_t kLabelShareDivisor = 3;
// Room kept right of the canvas for the last value label to centre on the canvas' edge.
constexpr std::int64_t kRightMargin = 10;

// The value axis drawn along the bottom: the y axis' style, ticks and formatter on an x axis.
XAxis ValueAxis(const BarChartSettings& s) {
  return {.Style = s.YAxis.Style,
          .ValueFormatter = s.YAxis.ValueFormatter,
          .Ticks = s.YAxis.Ticks,
          .TickPosition = TickPositionUnderTick,
          .TickOptions = s.YAxis.TickOptions};
}

// The category labels: the x axis' style, right-aligned and vertically centred unless it says
// otherwise.
Style CategoryLabelStyle(const RenderContext& context, const BarChartSettings& s) {
  Style style = s.XAxis.InheritFrom(BarChartAxesDefaults(context.Palette, context.Font));
  if (s.XAxis.TextHorizontalAlign == TextHorizontalAlignUnset) {
    style.TextHorizontalAlign = TextHorizontalAlignRight;
  }
  if (s.XAxis.TextVerticalAlign == TextVerticalAlignUnset) {
    style.TextVerticalAlign = TextVerticalAlignMiddle;
  }
  return style;
}

// The width of the category label column: the widest label on one line, at most a third of the
// chart's width (labels wider than that wrap); 0 without a shown category axis.
std::int64_t LabelColumnWidth(const RenderContext& context, const BarChartSettings& s,
                              const Box& bounds) {
  if (!s.XAxis.Show) return 0;
  const Style style = CategoryLabelStyle(context, s);
  std::int64_t widest = 0;
  for (const Value& bar : s.Bars) {
    if (bar.Label.empty()) continue;
    widest = std::max(widest, Draw::MeasureText(context.R, bar.Label, style).Width());
  }
  return std::min(widest, bounds.Width() / kLabelShareDivisor);
}

void SetDomain(const Box& canvas, Range& r) {
  r.SetDomain(Pixels{canvas.Width()}.ToInt());
}

// The chart area below the title: the first bar sits at the top, where the title is drawn.
Box HorizontalBounds(const BarChart& c, const BarChartSettings& s, const RenderContext& context) {
  const Box box = BarChartBox(c);
  return BelowTitle(box, c.Title, s.TitleStyle,
                    ValuesChartTitleBottom(context, c.Title, s.TitleStyle, box));
}

// The size a vertical chart's bar sizes are computed across: a box length pixels wide.
Box Across(Pixels length) {
  return Box{0, 0, length.Value(), 0, false};
}

}  // namespace

BarChartLayout LayOutHorizontalBarChart(const BarChart& c, const BarChartSettings& s,
                                        const RenderContext& context) {
  const Box bounds = HorizontalBounds(c, s, context);
  BarChartLayout layout{.YRange = BarChartRange(s), .Canvas = bounds};
  Range& xr = *layout.YRange;
  const double delta = xr.GetMax() - xr.GetMin();
  if (delta == 0) throw Error("invalid data range; cannot be zero");
  if (std::isinf(delta)) throw Error("invalid data range; cannot be infinite");
  if (std::isnan(delta)) throw Error("invalid data range; cannot be nan");

  const std::int64_t labels = LabelColumnWidth(context, s, bounds);
  Box& canvas = layout.Canvas;
  if (labels > 0) {
    canvas.Left = (Pixels{bounds.Left} + labels + kAxisLabelMargin + kTickLength).Value();
  }
  canvas.Right = (Pixels{bounds.Right} - kRightMargin).Value();
  SetDomain(canvas, xr);
  if (s.YAxis.Style.Show) {
    const XAxis axis = ValueAxis(s);
    const Style defaults = BarChartAxesDefaults(context.Palette, context.Font);
    // Twice: the ticks chosen for the first canvas measure the room they take, which narrows it.
    for (int pass = 0; pass < 2; ++pass) {
      layout.YTicks = axis.GetTicks(context.R, xr, defaults, BarChartFormatter(s));
      const Box used = axis.Measure(context.R, canvas, xr, defaults, layout.YTicks);
      canvas.Bottom = (Pixels{bounds.Bottom} - (Pixels{used.Bottom} - canvas.Bottom)).Value();
      if (used.Right > bounds.Right) {
        canvas.Right = (Pixels{canvas.Right} - (Pixels{used.Right} - bounds.Right)).Value();
      }
      if (used.Left < bounds.Left) {
        canvas.Left = (Pixels{canvas.Left} + (Pixels{bounds.Left} - used.Left)).Value();
      }
      SetDomain(canvas, xr);
    }
  }

  const auto n = static_cast<std::int64_t>(s.Bars.size());
  const Pixels height = Pixels{canvas.Bottom} - canvas.Top;
  if (height < n) {
    throw Error(
        absl::StrFormat("canvas too narrow: %d pixels high for %d bars (each bar needs a pixel)",
                        std::max<std::int64_t>(height.Value(), 0), n));
  }
  // The bar sizes down the canvas, as the vertical chart's across it; rounded-up sizes that run
  // past the bottom make it a whole number of pixels per bar.
  layout.Bars = BarChartSizes(c, Across(height));
  if (height < layout.Bars.Total) {
    canvas.Bottom = (Pixels{canvas.Top} + Pixels{height.Value() / n} * n).Value();
    layout.Bars = BarChartSizes(c, Across(Pixels{canvas.Bottom} - canvas.Top));
  }
  return layout;
}

void DrawHorizontalBarAxes(const RenderContext& context, const BarChartSettings& s,
                           const BarChartLayout& layout, const BarChart& c) {
  Renderer& r = context.R;
  const Box& canvas = layout.Canvas;
  if (s.YAxis.Style.Show) {
    ValueAxis(s).Render(r, canvas, *layout.YRange,
                        BarChartAxesDefaults(context.Palette, context.Font), layout.YTicks);
  }
  if (!s.XAxis.Show) return;
  const Style style = CategoryLabelStyle(context, s);
  style.WriteToRenderer(r);
  const Pixels left{canvas.Left};
  const Pixels tickLeft = left - kTickLength;
  StrokeLine(r, left, Pixels{canvas.Top}, left, Pixels{canvas.Bottom});
  const Pixels slot = Pixels{layout.Bars.Width} + layout.Bars.Spacing;
  const std::int64_t labelLeft = HorizontalBounds(c, s, context).Left;
  const std::int64_t labelRight = (left - (kAxisLabelMargin + kTickLength)).Value();
  Pixels top{canvas.Top};
  for (std::size_t i = 0; i < s.Bars.size(); ++i) {
    const Pixels bottom = top + slot;
    StrokeLine(r, tickLeft, top, left, top);
    if (!s.Bars[i].Label.empty()) {
      Draw::TextWithin(r, s.Bars[i].Label,
                       Box{top.Value(), labelLeft, labelRight, bottom.Value(), false}, style);
      style.WriteToRenderer(r);
    }
    top = bottom;
  }
  StrokeLine(r, tickLeft, top, left, top);
  r.ResetStyle();
}

}  // namespace tickmark::internal
