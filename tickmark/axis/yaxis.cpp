#include "tickmark/axis/yaxis.hpp"

#include <algorithm>

#include "tickmark/axis/internal/axis_common.hpp"
#include "tickmark/axis/internal/axis_constants.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"
#include "tickmark/series/series.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark {
namespace {

using internal::kAxisLabelMargin;
using internal::kTickLength;
using internal::kYAxisNameMargin;

}  // namespace

tickmark::ValueFormatter YAxis::GetValueFormatter() const {
  return internal::OrFloatFormatter(ValueFormatter);
}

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
  using util::Math::AddSaturating;
  using util::Math::SubSaturating;
  std::int64_t tx = 0;
  if (side == YAxisPrimary) tx = canvasBox.Right + kAxisLabelMargin;
  if (side == YAxisSecondary) tx = canvasBox.Left - kAxisLabelMargin;

  const tickmark::Style tickStyle = TickStyle.InheritFrom(Style.InheritFrom(defaults));
  tickStyle.WriteToRenderer(r);

  std::int64_t minx = 2147483647;
  std::int64_t miny = 2147483647;
  std::int64_t maxx = 0;
  std::int64_t maxy = 0;
  std::int64_t maxTextHeight = 0;
  for (const auto& t : ticks) {
    const std::int64_t ly = canvasBox.Bottom - ra.Translate(t.Value);
    const Box tb = r.MeasureText(t.Label);
    const std::int64_t half = tb.Height() >> 1;
    maxTextHeight = std::max(maxTextHeight, tb.Height());
    if (side == YAxisPrimary) {
      minx = canvasBox.Right;
      maxx = std::max(maxx, AddSaturating(tx, tb.Width()));
    } else if (side == YAxisSecondary) {
      minx = std::min(minx, SubSaturating(tx, tb.Width()));
      maxx = std::max(maxx, tx);
    }
    miny = std::min(miny, SubSaturating(ly, half));
    maxy = std::max(maxy, AddSaturating(ly, half));
  }
  // The labels' height stands in for the rotated name's width.
  if (NameStyle.Show && !Name.empty()) {
    maxx = AddSaturating(maxx, AddSaturating(maxTextHeight, kAxisLabelMargin));
  }
  return Box{miny, minx, maxx, maxy};
}

void YAxis::Render(Renderer& r, const Box& canvasBox, const tickmark::Range& ra,
                   const tickmark::Style& defaults, const std::vector<Tick>& ticks,
                   YAxisType side) const {
  using util::ClampInt;
  const tickmark::Style tickStyle = TickStyle.InheritFrom(Style.InheritFrom(defaults));
  tickStyle.WriteToRenderer(r);
  const std::int64_t sw = util::TruncInt64(tickStyle.GetStrokeWidth(defaults.GetStrokeWidth()));

  // The stroke width comes from a caller's double: sums with it saturate.
  using util::Math::AddSaturating;
  using util::Math::SubSaturating;
  std::int64_t lx = 0;
  std::int64_t tx = 0;
  if (side == YAxisPrimary) {
    lx = AddSaturating(canvasBox.Right, sw);
    tx = AddSaturating(lx, kAxisLabelMargin);
  } else if (side == YAxisSecondary) {
    lx = SubSaturating(canvasBox.Left, sw);
    tx = SubSaturating(lx, kAxisLabelMargin);
  }

  internal::StrokeLine(r, lx, canvasBox.Bottom, lx, canvasBox.Top);

  std::int64_t maxTextWidth = 0;
  for (const auto& t : ticks) {
    const std::int64_t ly = canvasBox.Bottom - ra.Translate(t.Value);
    const Box tb = Draw::MeasureText(r, t.Label, tickStyle);
    maxTextWidth = std::max(maxTextWidth, tb.Width());

    const std::int64_t labelX = side == YAxisSecondary ? SubSaturating(tx, tb.Width()) : tx;
    const std::int64_t labelY = tickStyle.TextRotationDegrees == 0 ? ly + (tb.Height() >> 1) : ly;

    tickStyle.WriteToRenderer(r);
    r.MoveTo(ClampInt(lx), ClampInt(ly));
    if (side == YAxisPrimary) r.LineTo(ClampInt(AddSaturating(lx, kTickLength)), ClampInt(ly));
    if (side == YAxisSecondary) r.LineTo(ClampInt(SubSaturating(lx, kTickLength)), ClampInt(ly));
    r.Stroke();

    Draw::Text(r, t.Label, labelX, labelY, tickStyle);
  }

  if (NameStyle.Show && !Name.empty()) {
    const tickmark::Style nameStyle =
        NameStyle.InheritFrom(defaults.InheritFrom(tickmark::Style{.TextRotationDegrees = 90}));
    nameStyle.GetTextOptions().WriteToRenderer(r);
    // Rotated, so the measured height is the text's length.
    const Box nb = Draw::MeasureText(r, Name, nameStyle);
    const std::int64_t offset = AddSaturating(AddSaturating(sw, maxTextWidth), kYAxisNameMargin);
    const std::int64_t x = side == YAxisSecondary ? SubSaturating(canvasBox.Left, offset)
                                                  : AddSaturating(canvasBox.Right, offset);
    const std::int64_t y = canvasBox.Top + (canvasBox.Height() >> 1) - (nb.Height() >> 1);
    Draw::Text(r, Name, x, y, nameStyle);
  }

  if (Zero.Style.Show) Zero.Render(r, canvasBox, ra, false, tickmark::Style{});

  internal::RenderGridLines(r, canvasBox, ra, false, GridLines, ticks, GridMajorStyle,
                            GridMinorStyle);
}

}  // namespace tickmark
