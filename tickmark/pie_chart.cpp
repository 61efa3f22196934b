/*
 * Draws a pie chart: Render works on a copy of the chart, and render validates the values, draws
 * background, canvas, slices, title and extra elements in that order, and saves the result last.
 * Later drawing covers earlier drawing, so the order matters. Negative and zero values are dropped
 * and the rest become shares of one turn, which drawSlices lays out clockwise from 3 o'clock.
 * Styles are layered, with explicit settings taking precedence over defaults built from the
 * palette, the font and the image size.
 */
#include "tickmark/pie_chart.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <numbers>

#include "tickmark/draw.hpp"
#include "tickmark/error.hpp"
#include "tickmark/input_limits.hpp"
#include "tickmark/record_limits.hpp"
#include "tickmark/util/int_clamp.hpp"
#include "tickmark/util/math.hpp"
#include "tickmark/values_chart.hpp"

namespace tickmark {
namespace {

using util::ClampInt;
using util::Math::SubSaturating;

// The background padding's sides when it leaves them unset.
constexpr std::int64_t kDefaultPadding = 5;
constexpr double kWholeTurn = 2 * std::numbers::pi;

}  // namespace

// The function-level try covers the copy as well as the drawing, so running out of memory in
// either ends in ThrowOutOfMemory. The record limits are checked before the copy is made.
void PieChart::Render(const RendererProvider& rp, std::ostream& w) const try {
  detail::CheckRecordLimits(*this);
  // render may set defaultFont, which a const chart cannot do to itself.
  PieChart copy = *this;
  copy.render(rp, w);
} catch (const std::bad_alloc&) {
  detail::ThrowOutOfMemory();
}

void PieChart::render(const RendererProvider& rp, std::ostream& w) {
  if (Values.empty()) throw Error("please provide at least one value");
  detail::CheckFiniteValues(Values, "pie chart");
  const std::unique_ptr<Renderer> r = detail::NewChartRenderer(rp, GetWidth(), GetHeight());
  // Set before any style method asks GetFont() for a font.
  if (!Font) defaultFont = GetDefaultFont();
  r->SetDPI(GetDPI(92));

  const tickmark::Box canvasBox = getCircleAdjustedCanvasBox(getDefaultCanvasBox());
  drawBackground(*r);
  drawCanvas(*r, canvasBox);
  // This can still throw after the background is drawn, but w is handed over only in the final
  // Save, so a failed chart writes nothing to it here.
  const tickmark::Values finalValues = finalizeValues(Values);
  drawSlices(*r, canvasBox, finalValues);
  drawTitle(*r);
  detail::DrawElements(Elements, *r, canvasBox, styleDefaultsElements());
  r->Save(w);
}

// AlternateColorPalette must be set whenever ColorPalette is not, as it is dereferenced without a
// check.
const tickmark::ColorPalette& PieChart::GetColorPalette() const noexcept {
  return ColorPalette ? *ColorPalette : *AlternateColorPalette;
}

// The image area inside the background padding. At width 400 with the default padding, the left
// edge is 5 and the right edge 400 - 5 = 395.
tickmark::Box PieChart::Box() const noexcept {
  const tickmark::Box& padding = Background.Padding;
  return {padding.GetTop(kDefaultPadding), padding.GetLeft(kDefaultPadding),
          SubSaturating(GetWidth(), padding.GetRight(kDefaultPadding)),
          SubSaturating(GetHeight(), padding.GetBottom(kDefaultPadding)), false};
}

tickmark::Box PieChart::getCircleAdjustedCanvasBox(const tickmark::Box& canvasBox) noexcept {
  // The shorter side limits the circle: a 390 x 290 box asks Fit for a 290 x 290 square.
  const std::int64_t circleDiameter = std::min(canvasBox.Width(), canvasBox.Height());
  return canvasBox.Fit(tickmark::Box{0, 0, circleDiameter, circleDiameter, false});
}

void PieChart::drawBackground(Renderer& r) const {
  Draw::Box(r, tickmark::Box{0, 0, GetWidth(), GetHeight(), false}, getBackgroundStyle());
}

void PieChart::drawCanvas(Renderer& r, const tickmark::Box& canvasBox) const {
  Draw::Box(r, canvasBox, getCanvasStyle());
}

tickmark::Values PieChart::finalizeValues(const tickmark::Values& values) {
  // Only the positive values share the disc: counting the dropped ones in the sum would make the
  // slices of the rest add up to more (or less) than one turn.
  tickmark::Values positive;
  positive.reserve(values.size());
  // For 3, -1 and 1 this keeps 3 and 1, so shares are taken of 4 rather than 3. A NaN would fail
  // the comparison and be dropped too.
  std::copy_if(values.begin(), values.end(), std::back_inserter(positive),
               [](const Value& v) { return v.Value > 0; });
  tickmark::Values shares = positive.Normalize();
  // Reached when no value is positive, although the list itself was not empty.
  if (shares.empty()) throw Error("pie chart must contain at least (1) non-zero value");
  return shares;
}

void PieChart::drawSlices(Renderer& r, const tickmark::Box& canvasBox,
                          const tickmark::Values& values) const {
  const auto [cx64, cy64] = canvasBox.Center();
  const int cx = ClampInt(cx64);
  const int cy = ClampInt(cy64);
  const std::int64_t diameter = std::min(canvasBox.Width(), canvasBox.Height());
  // The shift rounds down, so a diameter of 291 gives a radius of 145 and stays inside the box.
  const auto radius = static_cast<double>(diameter >> 1);
  const double labelRadius = (radius * 2.0) / 3.0;

  // Sum of the shares already drawn, which is where the next slice starts.
  double total = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Value& v = values[i];
    // The value's own style wins over SliceStyle and the defaults. The index counts values after
    // filtering, so dropped ones use up no palette colour.
    v.Style.InheritFrom(stylePieChartValue(detail::PaletteIndex(i))).WriteToRenderer(r);
    const double rads = util::Math::PercentToRadians(total);
    const double delta = util::Math::PercentToRadians(v.Value);
    // A slice of a whole turn is the disc itself: without the two radii its stroke leaves no seam
    // from the centre to 3 o'clock.
    const bool wholeTurn = delta >= kWholeTurn;
    if (!wholeTurn) r.MoveTo(cx, cy);
    r.ArcTo(cx, cy, radius, radius, rads, delta);
    if (!wholeTurn) r.LineTo(cx, cy);
    r.Close();
    r.FillStroke();
    total += v.Value;
  }

  // Labels go on top of every slice.
  total = 0;
  // A second pass over the same angles, which is why total starts again from 0. Drawn in the first
  // loop, a label could be covered by the next slice.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Value& v = values[i];
    // Needed again because the renderer still holds the style of the last slice drawn. It also has
    // to precede MeasureText, which depends on the font.
    v.Style.InheritFrom(stylePieChartValue(detail::PaletteIndex(i))).WriteToRenderer(r);
    if (!v.Label.empty()) {
      // The middle of the slice, turned from clockwise-from-3-o'clock into the
      // clockwise-from-12-o'clock angle that CirclePoint takes.
      const double middle = util::Math::RadianAdd(
          util::Math::PercentToRadians(total + v.Value / 2.0), std::numbers::pi / 2);
      // A single slice has its middle at half a turn, pi; adding pi / 2 gives 3 pi / 2 clockwise
      // from 12 o'clock, which is 9 o'clock, opposite the start.
      auto [lx, ly] = util::Math::CirclePoint(cx, cy, labelRadius, middle);
      const tickmark::Box tb = r.MeasureText(v.Label);
      // Moves left by half the text width and down by half its height, so the label is centred on
      // the point.
      lx = SubSaturating(lx, tb.Width() >> 1);
      ly = util::Math::AddSaturating(ly, tb.Height() >> 1);
      r.Text(v.Label, ClampInt(lx), ClampInt(ly));
    }
    // Outside the condition, because a slice without a label still moves the start of the next
    // one.
    total += v.Value;
  }
  // Keeps the last slice's style from carrying over into the title and elements.
  r.ResetStyle();
}

void PieChart::drawTitle(Renderer& r) const {
  if (Title.empty() || !TitleStyle.Show) return;
  // Uses the whole padded area, not the square around the circle that the elements get.
  Draw::TextWithin(r, Title, Box(), styleDefaultsTitle());
}

tickmark::Style PieChart::styleDefaultsBackground() const {
  return detail::BackgroundDefaults(GetColorPalette());
}

tickmark::Style PieChart::styleDefaultsCanvas() const {
  const auto& palette = GetColorPalette();
  return {.StrokeColor = palette.CanvasStrokeColor(), .FillColor = palette.CanvasColor()};
}

// Fields set in SliceStyle win; the rest come from these defaults, where only the fill colour
// depends on the index.
tickmark::Style PieChart::stylePieChartValue(int index) const {
  const auto& palette = GetColorPalette();
  return SliceStyle.InheritFrom({.StrokeWidth = 5.0,
                                 .StrokeColor = ColorWhite,
                                 .FillColor = palette.GetSeriesColor(index),
                                 .FontSize = getScaledFontSize(),
                                 .FontColor = palette.TextColor(),
                                 .Font = GetFont()});
}

tickmark::Style PieChart::styleDefaultsTitle() const {
  return TitleStyle.InheritFrom(
      detail::TitleDefaults(GetColorPalette(), GetFont(), getTitleFontSize()));
}

tickmark::Style PieChart::styleDefaultsElements() const {
  return {.Font = GetFont()};
}

tickmark::Style PieChart::getBackgroundStyle() const {
  return Background.InheritFrom(styleDefaultsBackground());
}

tickmark::Style PieChart::getCanvasStyle() const {
  return Canvas.InheritFrom(styleDefaultsCanvas());
}

double PieChart::getTitleFontSize() const noexcept {
  return detail::TitleFontSize(std::min(GetWidth(), GetHeight()));
}

// The shorter side picks the size. The two upper limits are inclusive and the two lower ones are
// not: 1024 gives 24, but 512 gives 12 and 513 gives 18.
double PieChart::getScaledFontSize() const noexcept {
  const std::int64_t effectiveDimension = std::min(GetWidth(), GetHeight());
  if (effectiveDimension >= 2048) return 48;
  if (effectiveDimension >= 1024) return 24;
  if (effectiveDimension > 512) return 18;
  if (effectiveDimension > 256) return 12;
  return 10;
}

}  // namespace tickmark
