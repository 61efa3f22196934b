/*
 * Lays out and paints a bar chart, working on a private copy of the record. The bars are checked
 * first, then the value range and the y axis' ticks are worked out on a provisional canvas, which
 * is pulled in to make room for labels and trimmed when the bars would overrun it. Bar sizes are
 * not stored: the bars and the category axis both recompute them from the canvas box they are
 * given, so they line up as long as they get the same box. The value range holds the canvas height
 * as its domain, so the domain must be set again when that height changes, before values are
 * translated to pixels.
 */
#include "tickmark/bar_chart.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "absl/strings/str_format.h"
#include "tickmark/continuous_range.hpp"
#include "tickmark/draw.hpp"
#include "tickmark/error.hpp"
#include "tickmark/round_range.hpp"
#include "tickmark/stroke_line.hpp"
#include "tickmark/text.hpp"
#include "tickmark/util/convert.hpp"
#include "tickmark/util/int_clamp.hpp"
#include "tickmark/util/math.hpp"
#include "tickmark/values_chart.hpp"

namespace tickmark {
namespace {

using util::ClampInt;
using util::Math::AddSaturating;
using util::Math::SubSaturating;

// The sentinel that starts the value bounds: the largest finite float.
constexpr double kMaxFloat = std::numeric_limits<double>::max();
// The chart area's fixed top and left margins, and the right and bottom ones unless the
// background padding sets them.
constexpr std::int64_t kCanvasTop = 20;
constexpr std::int64_t kCanvasLeft = 20;
constexpr std::int64_t kDefaultPaddingRight = 10;
constexpr std::int64_t kDefaultPaddingBottom = 50;
constexpr double kAxisFontSize = 10;
constexpr double kBarStrokeWidth = 3;
// Also the smallest height getXAxisHeight reserves under the canvas, so the ticks have room even
// when no bar has a label.
constexpr std::int64_t kTickLength = 5;
// Between the canvas bottom and the bar labels, and again under them.
constexpr std::int64_t kLabelMargin = 10;
// From the canvas' right edge to the y axis' labels.
constexpr std::int64_t kYLabelOffset = 15;

// a × b for non-negative a and b, saturating at the largest int64.
std::int64_t MulSaturating(std::int64_t a, std::int64_t b) noexcept {
  // Handled first because the overflow test below divides by b.
  if (a == 0 || b == 0) return 0;
  // Dividing the limit avoids doing the multiplication that could itself overflow, which is
  // undefined for signed integers.
  if (a > std::numeric_limits<std::int64_t>::max() / b) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return a * b;
}

// numerator / n rounded up, computed in floating point.
std::int64_t CeilDiv(std::int64_t numerator, std::int64_t n) noexcept {
  // Needs n above zero, which the empty-bars check in render ensures. Rounding up means n shares
  // can add up to more than the numerator: 494 over 10 bars gives 50 each, 500 in all.
  // getBarsFittedCanvasBox exists to absorb that excess.
  return util::TruncInt64(std::ceil(static_cast<double>(numerator) / static_cast<double>(n)));
}

using detail::StrokeLine;

}  // namespace

void BarChart::Render(const RendererProvider& rp, std::ostream& w) const {
  // render overwrites YAxis.AxisType and defaultFont, so it needs an object of its own. The copy
  // is shallow: fonts, palette and a caller's range are still shared through their pointers.
  BarChart copy = *this;
  copy.render(rp, w);
}

void BarChart::render(const RendererProvider& rp, std::ostream& w) {
  // Comes before any layout because the bar count is later used as a divisor.
  if (Bars.empty()) throw Error("please provide at least one bar");
  detail::CheckFiniteValues(Bars, "bar chart");
  // Tests the raw fields, where 0 is still allowed and stands for the defaults that the getters
  // return.
  if (BarWidth < 0 || BarSpacing < 0) {
    throw Error("bar width and bar spacing must not be negative");
  }
  // Measured and drawn on the right of the canvas, whatever the record says.
  YAxis.AxisType = YAxisPrimary;

  const std::unique_ptr<Renderer> r = detail::NewChartRenderer(rp, GetWidth(), GetHeight());
  // Must precede every use of the style defaults that carry a font, since GetFont falls back to
  // this member.
  if (!Font) defaultFont = GetDefaultFont();
  r->SetDPI(GetDPI());
  drawBackground(*r);

  tickmark::Box canvasBox = getDefaultCanvasBox();
  const std::shared_ptr<Range> yr = getRanges();
  const double delta = yr->GetMax() - yr->GetMin();
  if (delta == 0) throw Error("invalid data range; cannot be zero");
  // Two finite ends can still be too far apart: 1e308 and -1e308 differ by 2e308, which overflows
  // a double to infinity.
  if (std::isinf(delta)) throw Error("invalid data range; cannot be infinite");
  if (std::isnan(delta)) throw Error("invalid data range; cannot be nan");
  // A first domain, from the provisional canvas, so that the ticks and the y axis can be measured.
  // It is replaced below once the canvas has been adjusted.
  setRangeDomains(canvasBox, *yr);

  // Before the axes measure every label: what does not fit now cannot fit later.
  checkBarsFit(canvasBox);

  const ValueFormatter yf = getValueFormatters();
  std::vector<Tick> yt;
  if (hasAxes()) {
    yt = getAxesTicks(*r, *yr, yf);
    canvasBox = getAdjustedCanvasBox(*r, canvasBox, *yr, yt);
    // The canvas may have become shorter, and bars and ticks translated with the old domain would
    // miss its edges. The ticks keep their values; their pixel positions are worked out when
    // drawn.
    setRangeDomains(canvasBox, *yr);
  }

  // Checked again because the axis labels may have narrowed the canvas. The fitting step below
  // relies on at least one pixel per bar.
  checkBarsFit(canvasBox);
  // Moves the right edge alone, so the height and the range's domain set above stay valid.
  canvasBox = getBarsFittedCanvasBox(canvasBox);

  drawBars(*r, canvasBox, *yr);
  drawXAxis(*r, canvasBox);
  drawYAxis(*r, canvasBox, *yr, yt);
  drawTitle(*r);
  detail::DrawElements(Elements, *r, canvasBox, styleDefaultsElements());
  r->Save(w);
}

const tickmark::ColorPalette& BarChart::GetColorPalette() const noexcept {
  return ColorPalette ? *ColorPalette : *AlternateColorPalette;
}

tickmark::Box BarChart::box() const noexcept {
  const std::int64_t dpr = Background.Padding.GetRight(kDefaultPaddingRight);
  const std::int64_t dpb = Background.Padding.GetBottom(kDefaultPaddingBottom);
  // The box's values are given in the order top, left, right, bottom.
  return {kCanvasTop, kCanvasLeft, SubSaturating(GetWidth(), dpr), SubSaturating(GetHeight(), dpb),
          false};
}

std::shared_ptr<Range> BarChart::getRanges() const {
  // Returned as the same object, not a copy, so setRangeDomains later writes to the caller's
  // range.
  if (YAxis.Range && !YAxis.Range->IsZero()) return YAxis.Range;
  // The bounds start inverted so that the first value replaces both. If nothing replaces them, the
  // difference overflows to minus infinity and render rejects the range.
  double min = kMaxFloat;
  double max = -kMaxFloat;
  const auto widen = [&](double v) {
    // The running bound goes first on purpose: std::min and std::max return their first argument
    // when a comparison is false, so a NaN tick value is ignored instead of spreading. Bar values
    // were already checked to be finite.
    min = std::min(min, v);
    max = std::max(max, v);
  };
  if (!YAxis.Ticks.empty()) {
    for (const auto& t : YAxis.Ticks)
      widen(t.Value);
  } else {
    for (const auto& b : Bars)
      widen(b.Value);
  }
  // Caller ticks turn rounding off, so the range then ends exactly at the outermost ticks.
  if (YAxis.TickOptions.Round && YAxis.Ticks.empty()) {
    // Bars grow from the axis' bottom, so their lengths encode the values only from zero.
    auto round = std::make_shared<RoundRange>();
    // Bars of 4 and 7 get a lower end of 0, while bars of -2 and 7 keep -2.
    round->SetMin(min > 0 ? 0 : min);
    round->SetMax(max);
    return round;
  }
  return std::make_shared<ContinuousRange>(ContinuousRange::Fields{.Min = min, .Max = max});
}

void BarChart::setRangeDomains(const tickmark::Box& canvasBox, Range& yr) {
  // With this domain, Translate gives a distance in pixels up from the canvas bottom, which the
  // drawing code subtracts from Bottom.
  yr.SetDomain(ClampInt(canvasBox.Height()));
}

ValueFormatter BarChart::getValueFormatters() const {
  return YAxis.ValueFormatter ? YAxis.ValueFormatter : ValueFormatter(FloatValueFormatter);
}

std::vector<Tick> BarChart::getAxesTicks(Renderer& r, const Range& yr,
                                         const ValueFormatter& yf) const {
  if (!YAxis.Style.Show) return {};
  return YAxis.GetTicks(r, yr, styleDefaultsAxes(), yf);
}

tickmark::Box BarChart::getAdjustedCanvasBox(Renderer& r, const tickmark::Box& canvasBox,
                                             const Range& yrange,
                                             const std::vector<Tick>& yticks) const {
  tickmark::Box axesOuterBox = canvasBox;
  const std::int64_t totalWidth = calculateScaledTotalWidth(canvasBox).Total;
  const tickmark::Box bounds = box();
  if (XAxis.Show) {
    const tickmark::Style axisStyle = XAxis.InheritFrom(styleDefaultsAxes());
    axisStyle.WriteToRenderer(r);
    const std::int64_t xaxisHeight = getXAxisHeight(r, axisStyle);
    // The band under the canvas may use the bottom padding: it lifts the canvas only by as much as
    // it would reach below the image. Placed that far below the chart area's bottom, the box
    // makes OuterConstrain move the canvas up by exactly that.
    const std::int64_t overhang =
        SubSaturating(AddSaturating(canvasBox.Bottom, xaxisHeight), GetHeight());
    // For a 400 pixel high chart with the canvas bottom at 350, a 32 pixel band gives an overhang
    // of -18 and a box ending at 332, which asks for no extra room. A 70 pixel band gives 20 and a
    // box ending at 370, so the canvas bottom rises by 20.
    const tickmark::Box xbox{canvasBox.Top, canvasBox.Left,
                             AddSaturating(canvasBox.Left, totalWidth),
                             AddSaturating(bounds.Bottom, overhang), false};
    axesOuterBox = axesOuterBox.Grow(xbox);
  }
  if (YAxis.Style.Show) {
    const tickmark::Box axesBounds =
        YAxis.Measure(r, canvasBox, yrange, styleDefaultsAxes(), yticks);
    axesOuterBox = axesOuterBox.Grow(axesBounds);
  }
  return canvasBox.OuterConstrain(bounds, axesOuterBox);
}

std::int64_t BarChart::getXAxisHeight(Renderer& r, const tickmark::Style& axisStyle) const {
  // Widened before adding, because the sum of two large ints could overflow an int.
  const std::int64_t slotWidth = std::int64_t{GetBarWidth()} + std::int64_t{GetBarSpacing()};
  std::int64_t height = kTickLength;
  for (const auto& bar : Bars) {
    if (bar.Label.empty()) continue;
    const std::vector<std::string> lines = Text::WrapFit(r, bar.Label, slotWidth, axisStyle);
    const std::int64_t linesHeight = Text::MeasureLines(r, lines, axisStyle).Height();
    // A label wrapped to 24 pixels of text needs 44. The tallest label sets the height for the
    // whole row.
    height = std::max(height, AddSaturating(linesHeight, 2 * kLabelMargin));
  }
  return height;
}

std::int64_t BarChart::calculateEffectiveBarSpacing(const tickmark::Box& canvasBox) const {
  const std::int64_t totalWithBaseSpacing = calculateTotalBarWidth(GetBarWidth(), GetBarSpacing());
  // On a 994 pixel wide canvas, 6 default bars need 6 × 150 = 900 and keep their gaps of 100. Ten
  // would need 1500, so the 494 pixels left beside the bars are shared out, giving gaps of 50.
  if (totalWithBaseSpacing <= canvasBox.Width()) return GetBarSpacing();
  const auto n = static_cast<std::int64_t>(Bars.size());
  const std::int64_t lessBarWidths =
      SubSaturating(canvasBox.Width(), MulSaturating(n, GetBarWidth()));
  // Zero when the bars alone fill or exceed the canvas; calculateEffectiveBarWidth then has to
  // narrow them.
  return lessBarWidths > 0 ? CeilDiv(lessBarWidths, n) : 0;
}

std::int64_t BarChart::calculateEffectiveBarWidth(const tickmark::Box& canvasBox,
                                                  std::int64_t spacing) const {
  const std::int64_t totalWithBaseWidth = calculateTotalBarWidth(GetBarWidth(), spacing);
  // Takes the spacing already reduced by calculateEffectiveBarSpacing, which is why the gaps give
  // way before the bars do.
  if (totalWithBaseWidth <= canvasBox.Width()) return GetBarWidth();
  const auto n = static_cast<std::int64_t>(Bars.size());
  const std::int64_t totalLessBarSpacings =
      SubSaturating(canvasBox.Width(), MulSaturating(n, spacing));
  // Rounding up keeps the configured width when shrinking the gaps was enough: ten bars with gaps
  // of 50 on 994 pixels leave 494, and 49.4 becomes 50 again. With 25 bars and no gaps, 994 / 25 =
  // 39.76 becomes 40.
  return totalLessBarSpacings > 0 ? CeilDiv(totalLessBarSpacings, n) : 0;
}

std::int64_t BarChart::calculateTotalBarWidth(std::int64_t barWidth, std::int64_t spacing) const {
  return MulSaturating(static_cast<std::int64_t>(Bars.size()), AddSaturating(barWidth, spacing));
}

BarChart::BarLayout BarChart::calculateScaledTotalWidth(const tickmark::Box& canvasBox) const {
  // Spacing has to come first, since the width is computed from it.
  const std::int64_t spacing = calculateEffectiveBarSpacing(canvasBox);
  const std::int64_t width = calculateEffectiveBarWidth(canvasBox, spacing);
  return {width, spacing, calculateTotalBarWidth(width, spacing)};
}

void BarChart::checkBarsFit(const tickmark::Box& canvasBox) const {
  const auto n = static_cast<std::int64_t>(std::min<std::size_t>(
      Bars.size(), static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max())));
  // A signed difference, so a canvas whose right edge has passed its left one gives a negative
  // width and is rejected; the message then reports 0.
  const std::int64_t canvasWidth = SubSaturating(canvasBox.Right, canvasBox.Left);
  if (n <= canvasWidth) return;
  throw Error(
      absl::StrFormat("canvas too narrow: %d pixels wide for %d bars (each bar needs a "
                      "pixel)",
                      std::max<std::int64_t>(canvasWidth, 0), n));
}

tickmark::Box BarChart::getBarsFittedCanvasBox(const tickmark::Box& canvasBox) const {
  const std::int64_t width = canvasBox.Width();
  if (calculateScaledTotalWidth(canvasBox).Total <= width) return canvasBox;
  // On a canvas a whole number of pixels per bar wide the rounded-up sizes come out exact.
  const auto n = static_cast<std::int64_t>(Bars.size());
  tickmark::Box fitted = canvasBox;
  // Ten default bars on a canvas from 20 to 1014 take 1000 pixels, more than the 994 available.
  // The right edge moves to 20 + 99 × 10 = 1010, where the gaps come out at 49, the bars at 50 and
  // the total at exactly 990.
  fitted.Right = canvasBox.Left + (width / n) * n;
  return fitted;
}

void BarChart::drawBackground(Renderer& r) const {
  Draw::Box(r, tickmark::Box{0, 0, GetWidth(), GetHeight(), false}, getBackgroundStyle());
}

void BarChart::drawBars(Renderer& r, const tickmark::Box& canvasBox, const Range& yr) const {
  const BarLayout layout = calculateScaledTotalWidth(canvasBox);
  const std::int64_t slot = AddSaturating(layout.Width, layout.Spacing);
  // Half the gap goes before the bar and the rest after it. A gap of 49 puts 24 pixels on the left
  // and 25 on the right, so the first bar on a canvas starting at 20 spans 44 to 94 and the next
  // slot starts at 119.
  const std::int64_t bs2 = layout.Spacing >> 1;
  std::int64_t xoffset = canvasBox.Left;
  for (std::size_t i = 0; i < Bars.size(); ++i) {
    const Value& bar = Bars[i];
    const std::int64_t bxl = AddSaturating(xoffset, bs2);
    const std::int64_t bxr = AddSaturating(bxl, layout.Width);
    // Pixel rows grow downwards, so a larger value gives a smaller top coordinate.
    const std::int64_t by = SubSaturating(canvasBox.Bottom, yr.Translate(bar.Value));
    Draw::Box(r, tickmark::Box{by, bxl, bxr, canvasBox.Bottom, false},
              bar.Style.InheritFrom(styleDefaultsBar(detail::PaletteIndex(i))));
    xoffset = AddSaturating(xoffset, slot);
  }
}

void BarChart::drawXAxis(Renderer& r, const tickmark::Box& canvasBox) const {
  if (!XAxis.Show) return;
  const tickmark::Style axisStyle = XAxis.InheritFrom(styleDefaultsAxes());
  axisStyle.WriteToRenderer(r);
  // Must be given the same canvas box as drawBars; otherwise labels and ticks drift away from
  // their bars.
  const BarLayout layout = calculateScaledTotalWidth(canvasBox);
  const std::int64_t slot = AddSaturating(layout.Width, layout.Spacing);
  const std::int64_t bottom = canvasBox.Bottom;

  StrokeLine(r, canvasBox.Left, bottom, canvasBox.Right, bottom);
  StrokeLine(r, canvasBox.Left, bottom, canvasBox.Left, AddSaturating(bottom, kTickLength));

  std::int64_t cursor = canvasBox.Left;
  for (std::size_t i = 0; i < Bars.size(); ++i) {
    // Spans the whole slot, gaps included, so a centred label sits under its bar. It reaches down
    // to the image's edge, not just the chart area's, letting labels use the bottom padding.
    const tickmark::Box barLabelBox{AddSaturating(bottom, kLabelMargin), cursor,
                                    AddSaturating(cursor, slot), GetHeight(), false};
    if (!Bars[i].Label.empty()) Draw::TextWithin(r, Bars[i].Label, barLabelBox, axisStyle);
    // Written again so that the next tick is stroked in the axis style, whatever state drawing the
    // label left on the renderer.
    axisStyle.WriteToRenderer(r);
    // Ticks here fall between neighbouring bars: three bars give two, besides the one already
    // drawn at the left edge.
    if (i + 1 < Bars.size()) {
      StrokeLine(r, barLabelBox.Right, bottom, barLabelBox.Right,
                 AddSaturating(bottom, kTickLength));
    }
    cursor = barLabelBox.Right;
  }
}

void BarChart::drawYAxis(Renderer& r, const tickmark::Box& canvasBox, const Range& yr,
                         const std::vector<Tick>& ticks) const {
  if (!YAxis.Style.Show) return;
  const tickmark::Style axisStyle = YAxis.Style.InheritFrom(styleDefaultsAxes());
  axisStyle.WriteToRenderer(r);
  const std::int64_t right = canvasBox.Right;

  StrokeLine(r, right, canvasBox.Top, right, canvasBox.Bottom);
  StrokeLine(r, right, canvasBox.Bottom, AddSaturating(right, kTickLength), canvasBox.Bottom);

  // Lines and labels share one renderer, so each tick switches between these two halves of the
  // axis style.
  const tickmark::Style strokeOptions = axisStyle.GetStrokeOptions();
  const tickmark::Style textOptions = axisStyle.GetTextOptions();
  for (const auto& t : ticks) {
    // Translated with the final canvas' domain, so ticks computed before the canvas was adjusted
    // still land at the right height.
    const std::int64_t ty = SubSaturating(canvasBox.Bottom, yr.Translate(t.Value));
    strokeOptions.WriteToRenderer(r);
    StrokeLine(r, right, ty, AddSaturating(right, kTickLength), ty);
    textOptions.WriteToRenderer(r);
    // Relies on the text options written just above, as the label's size depends on the font in
    // force.
    const tickmark::Box tb = r.MeasureText(t.Label);
    // Moves the label down by half its height: a 10 pixel high label for a tick at y 100 is placed
    // at y 105.
    Draw::Text(r, t.Label, AddSaturating(right, kYLabelOffset), AddSaturating(ty, tb.Height() >> 1),
               axisStyle);
  }
}

void BarChart::drawTitle(Renderer& r) const {
  if (Title.empty() || !TitleStyle.Show) return;
  // Uses the chart area, not the adjusted canvas, so the title stays put however much room the
  // axes take.
  Draw::TextWithin(r, Title, box(), styleDefaultsTitle());
}

tickmark::Style BarChart::styleDefaultsBackground() const {
  return detail::BackgroundDefaults(GetColorPalette());
}

tickmark::Style BarChart::styleDefaultsBar(int index) const {
  const Color c = GetColorPalette().GetSeriesColor(index);
  return {.StrokeWidth = kBarStrokeWidth, .StrokeColor = c, .FillColor = c};
}

tickmark::Style BarChart::styleDefaultsTitle() const {
  return TitleStyle.InheritFrom(
      detail::TitleDefaults(GetColorPalette(), GetFont(), getTitleFontSize()));
}

tickmark::Style BarChart::styleDefaultsAxes() const {
  const auto& palette = GetColorPalette();
  // Shared by measuring and drawing, so the room reserved for labels matches what is painted. Top
  // alignment matters for bar labels: Baseline or Bottom would place the text above its box, over
  // the axis line.
  return {.StrokeColor = palette.AxisStrokeColor(),
          .FontSize = kAxisFontSize,
          .FontColor = palette.TextColor(),
          .Font = GetFont(),
          .TextHorizontalAlign = TextHorizontalAlignCenter,
          .TextVerticalAlign = TextVerticalAlignTop,
          .TextWrap = TextWrapWord};
}

tickmark::Style BarChart::styleDefaultsElements() const {
  return {.Font = GetFont()};
}

tickmark::Style BarChart::getBackgroundStyle() const {
  return Background.InheritFrom(styleDefaultsBackground());
}

double BarChart::getTitleFontSize() const noexcept {
  // The smaller side decides, so a wide but low chart keeps a modest title: 1024 by 400 is sized
  // by 400 and gets 12 points.
  return detail::TitleFontSize(std::min(GetWidth(), GetHeight()));
}

}  // namespace tickmark
