/*
 * Lays out and draws a vertical axis beside the canvas. The choice of ticks and grid lines is left
 * to the shared axis helpers; the chosen ticks are then passed to measuring and drawing, so both
 * must get the same list for the reserved room to fit the labels. Horizontal positions run outward
 * from the canvas edge that side selects. Measure and Render both write the tick style to the
 * renderer, whose state they share, before they measure or stroke.
 */
#include "tickmark/axis/yaxis.hpp"

#include <algorithm>

#include "tickmark/axis/internal/axis_common.hpp"
#include "tickmark/axis/internal/axis_constants.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"
#include "tickmark/series/series.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark {
namespace {

using internal::kAxisLabelMargin;
using internal::kTickLength;
using internal::kYAxisNameMargin;
using internal::Pixels;

}  // namespace

tickmark::ValueFormatter YAxis::GetValueFormatter() const {
  return internal::OrFloatFormatter(ValueFormatter);
}

// The true marks the axis as vertical. The parameter types need their tickmark:: prefix because,
// inside the class, the members Style and ValueFormatter hide the types of the same names.
std::vector<Tick> YAxis::GetTicks(Renderer& r, const tickmark::Range& ra,
                                  const tickmark::Style& defaults,
                                  const tickmark::ValueFormatter& vf) const {
  return internal::AxisTicks(Ticks, r, ra, true, defaults, Style, vf, TickOptions, ValueFormatter);
}

std::vector<GridLine> YAxis::GetGridLines(const std::vector<Tick>& ticks) const {
  return internal::AxisGridLines(GridLines, ticks, GridMajorStyle, GridMinorStyle);
}

Box YAxis::Measure(Renderer& r, const Box& canvasBox, const tickmark::Range& ra,
                   const tickmark::Style& defaults, const std::vector<Tick>& ticks,
                   YAxisType side) const {
  // Text boxes of huge fonts measure up to the int64 limits: sums with them saturate.
  Pixels tx{0};
  // A side that is neither primary nor secondary leaves tx at 0.
  if (side == YAxisPrimary) tx = Pixels{canvasBox.Right} + kAxisLabelMargin;
  if (side == YAxisSecondary) tx = Pixels{canvasBox.Left} - kAxisLabelMargin;

  // TickStyle wins over Style, which wins over defaults. It must be written before the loop,
  // because MeasureText is given only the label and relies on the renderer's state for the font.
  const tickmark::Style tickStyle = TickStyle.InheritFrom(Style.InheritFrom(defaults));
  tickStyle.WriteToRenderer(r);

  // Minimums start high and maximums at 0, so with no ticks the box stays inverted: top and left
  // 2147483647, bottom 0.
  Pixels minx{2147483647};
  Pixels miny{2147483647};
  Pixels maxx{0};
  Pixels maxy{0};
  Pixels maxTextHeight{0};
  for (const auto& t : ticks) {
    // Translate gives a distance up from the canvas bottom while rows grow downward: with the
    // bottom at 100, an offset of 30 is row 70.
    const Pixels ly = Pixels{canvasBox.Bottom} - ra.Translate(t.Value);
    const Box tb = r.MeasureText(t.Label);
    const Pixels half = Pixels{tb.Height()}.Half();
    maxTextHeight = std::max(maxTextHeight, Pixels{tb.Height()});
    if (side == YAxisPrimary) {
      minx = Pixels{canvasBox.Right};
      // For an edge at 100 and a label 21 wide this gives 100 + 10 + 21 = 131.
      maxx = std::max(maxx, tx + tb.Width());
    } else if (side == YAxisSecondary) {
      minx = std::min(minx, tx - tb.Width());
      maxx = std::max(maxx, tx);
    }
    miny = std::min(miny, ly - half);
    maxy = std::max(maxy, ly + half);
  }
  // The labels' height stands in for the rotated name's width.
  if (NameStyle.Show && !Name.empty()) maxx += maxTextHeight + kAxisLabelMargin;
  return Box{miny.Value(), minx.Value(), maxx.Value(), maxy.Value()};
}

void YAxis::Render(Renderer& r, const Box& canvasBox, const tickmark::Range& ra,
                   const tickmark::Style& defaults, const std::vector<Tick>& ticks,
                   YAxisType side) const {
  const tickmark::Style tickStyle = TickStyle.InheritFrom(Style.InheritFrom(defaults));
  tickStyle.WriteToRenderer(r);
  // The stroke width comes from a caller's double: sums with it saturate.
  const Pixels sw{util::TruncInt64(tickStyle.GetStrokeWidth(defaults.GetStrokeWidth()))};

  Pixels lx{0};
  Pixels tx{0};
  if (side == YAxisPrimary) {
    // The line stands a whole stroke width off the edge, and the labels start from the line: width
    // 1 at edge 100 gives 101 and 111.
    lx = Pixels{canvasBox.Right} + sw;
    tx = lx + kAxisLabelMargin;
  } else if (side == YAxisSecondary) {
    lx = Pixels{canvasBox.Left} - sw;
    tx = lx - kAxisLabelMargin;
  }

  internal::StrokeLine(r, lx, Pixels{canvasBox.Bottom}, lx, Pixels{canvasBox.Top});

  Pixels maxTextWidth{0};
  for (const auto& t : ticks) {
    const Pixels ly = Pixels{canvasBox.Bottom} - ra.Translate(t.Value);
    const Box tb = Draw::MeasureText(r, t.Label, tickStyle);
    maxTextWidth = std::max(maxTextWidth, Pixels{tb.Width()});

    // Secondary labels are shifted back by their own width, so they all end at tx.
    const Pixels labelX = side == YAxisSecondary ? tx - tb.Width() : tx;
    // Half the height down centres an upright label on its tick's row; a rotated one is anchored
    // at the row itself.
    const Pixels labelY = tickStyle.TextRotationDegrees == 0 ? ly + Pixels{tb.Height()}.Half() : ly;

    // Written again for each tick, so the mark has the tick style whatever state the previous
    // label left.
    tickStyle.WriteToRenderer(r);
    r.MoveTo(lx.ToInt(), ly.ToInt());
    if (side == YAxisPrimary) r.LineTo((lx + kTickLength).ToInt(), ly.ToInt());
    if (side == YAxisSecondary) r.LineTo((lx - kTickLength).ToInt(), ly.ToInt());
    r.Stroke();

    Draw::Text(r, t.Label, labelX.Value(), labelY.Value(), tickStyle);
  }

  if (NameStyle.Show && !Name.empty()) {
    // The quarter turn is the last fallback, so a rotation set in NameStyle replaces it.
    const tickmark::Style nameStyle =
        NameStyle.InheritFrom(defaults.InheritFrom(tickmark::Style{.TextRotationDegrees = 90}));
    nameStyle.GetTextOptions().WriteToRenderer(r);
    // Rotated, so the measured height is the text's length.
    const Box nb = Draw::MeasureText(r, Name, nameStyle);
    // Needs the widest label from the loop above, so the name comes after the labels.
    const Pixels offset = sw + maxTextWidth + kYAxisNameMargin;
    const Pixels x =
        side == YAxisSecondary ? Pixels{canvasBox.Left} - offset : Pixels{canvasBox.Right} + offset;
    const Pixels y =
        Pixels{canvasBox.Top} + Pixels{canvasBox.Height()}.Half() - Pixels{nb.Height()}.Half();
    Draw::Text(r, Name, x.Value(), y.Value(), nameStyle);
  }

  // The empty style as defaults keeps the chart's own defaults out of the zero line.
  if (Zero.Style.Show) Zero.Render(r, canvasBox, ra, false, tickmark::Style{});

  internal::RenderGridLines(r, canvasBox, ra, false, GridLines, ticks, GridMajorStyle,
                            GridMinorStyle);
}

}  // namespace tickmark
