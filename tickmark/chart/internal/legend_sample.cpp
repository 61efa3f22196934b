#include "tickmark/chart/internal/legend_sample.hpp"

#include <algorithm>
#include <cstdint>

#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/draw_candle.hpp"
#include "tickmark/series/internal/stroke_line.hpp"

namespace tickmark::internal {
namespace {

// The radius of a dot sample when the series sizes its dots per point.
constexpr double kDotSampleRadius = 3;
// The candle sample: two bodies this wide, this far apart, centred in the slot.
constexpr std::int64_t kCandleBodyWidth = 5;
constexpr std::int64_t kCandleGap = 5;

// A band: its fill between two edges, the upper and (unless an area's) the lower value, without
// the ends.
void DrawBand(Renderer& r, const Box& b, const Style& drawn, bool lowerEdge) {
  const Pixels left{b.Left}, top{b.Top}, right{b.Right}, bottom{b.Bottom};
  if (drawn.ShouldDrawFill()) {
    drawn.GetFillOptions().WriteToRenderer(r);
    r.MoveTo(left.ToInt(), top.ToInt());
    r.LineTo(right.ToInt(), top.ToInt());
    r.LineTo(right.ToInt(), bottom.ToInt());
    r.LineTo(left.ToInt(), bottom.ToInt());
    r.Close();
    r.Fill();
  }
  if (drawn.ShouldDrawStroke()) {
    drawn.GetStrokeOptions().WriteToRenderer(r);
    StrokeLine(r, left, top, right, top);
    if (lowerEdge) StrokeLine(r, left, bottom, right, bottom);
  }
}

// A rising candle, then a falling one, each spanning b's height with its wick and the middle half
// with its body, in the styles the series' candles take.
void DrawCandles(Renderer& r, const Box& b, const Style& drawn, bool directionColors) {
  const CandleStyles styles(drawn, directionColors);
  const Pixels top{b.Top}, bottom{b.Bottom};
  const Pixels quarter = Pixels{b.Height()}.Half().Half();
  const Pixels upper = top + quarter;
  const Pixels lower = bottom - quarter;
  const Pixels left =
      Pixels{b.Left} + (Pixels{b.Width()} - 2 * kCandleBodyWidth - kCandleGap).Half();
  const auto candle = [&](Pixels from, bool rising) {
    DrawCandle(r,
               CandlePixels{.Left = from,
                            .Right = from + kCandleBodyWidth,
                            .Open = rising ? lower : upper,
                            .Close = rising ? upper : lower,
                            .High = top,
                            .Low = bottom,
                            .Rising = rising},
               styles);
  };
  candle(left, true);
  candle(left + (kCandleBodyWidth + kCandleGap), false);
}

}  // namespace

void DrawLegendSample(Renderer& r, const LegendEntry& e, const Box& slot) {
  const Style& drawn = e.Drawn;
  const Pixels left{slot.Left};
  // Filled samples keep a pixel clear of the slot's top and bottom.
  const Box filled{(Pixels{slot.Top} + 1).Value(), slot.Left, slot.Right,
                   (Pixels{slot.Bottom} - 1).Value(), true};
  const Pixels midY = Pixels{slot.Top} + Pixels{slot.Height()}.Half();
  switch (e.Sample) {
    case LegendSample::Swatch: {
      const Color fill = drawn.FillColor.IsZero() ? drawn.GetStrokeColor() : drawn.FillColor;
      Draw::Box(r, filled,
                Style{.StrokeWidth = drawn.GetStrokeWidth(),
                      .StrokeColor = drawn.GetStrokeColor(),
                      .FillColor = fill});
      return;
    }
    case LegendSample::Bar:
      Draw::Box(r, filled, drawn);
      return;
    case LegendSample::Band:
    case LegendSample::Area:
      DrawBand(r, filled, drawn, e.Sample == LegendSample::Band);
      break;
    case LegendSample::Candle:
      DrawCandles(r, slot, drawn, e.DirectionColors);
      break;
    case LegendSample::Line:
    case LegendSample::Dot:
      if (e.Sample == LegendSample::Line || drawn.ShouldDrawStroke()) {
        r.SetStrokeColor(drawn.GetStrokeColor());
        r.SetStrokeWidth(drawn.GetStrokeWidth());
        r.SetStrokeDashArray(drawn.GetStrokeDashArray());
        StrokeLine(r, left, midY, Pixels{slot.Right}, midY);
      }
      if (e.Sample == LegendSample::Dot) {
        const double radius = std::min(drawn.DotWidth > 0 ? drawn.DotWidth : kDotSampleRadius,
                                       static_cast<double>(slot.Height()) / 2);
        drawn.GetDotOptions().WriteDrawingOptionsToRenderer(r);
        r.Circle(radius, (left + Pixels{slot.Width()}.Half()).ToInt(), midY.ToInt());
        r.FillStroke();
      }
      break;
  }
  r.ResetStyle();
}

}  // namespace tickmark::internal
