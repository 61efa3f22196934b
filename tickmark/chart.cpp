/*
 * Turns a chart record into an image in one pass of fixed stages: derive a range for each axis,
 * fit the canvas around axis labels and annotations, then draw and save. The ranges for x, primary
 * y and secondary y travel together as a tuple of shared pointers, in that order, and the tick
 * lists and formatters follow the same order. Ranges carry the pixel size of the canvas, so their
 * domains must be set again whenever the canvas box changes and before ticks or positions are
 * worked out. Failures found on the way come back as optional errors, which the render stage
 * throws.
 */
#include "tickmark/chart.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tickmark/annotation_series.hpp"
#include "tickmark/continuous_range.hpp"
#include "tickmark/draw.hpp"
#include "tickmark/log_range.hpp"
#include "tickmark/round_range.hpp"
#include "tickmark/util/int_clamp.hpp"
#include "tickmark/util/math.hpp"
#include "tickmark/util/utf8.hpp"
#include "tickmark/values_chart.hpp"

namespace tickmark {
namespace {

// The sentinel that starts the data bounds: the largest finite float.
constexpr double kMaxFloat = std::numeric_limits<double>::max();
constexpr int kTitleFontSize = 18;
constexpr int kTitleTop = 10;
// Also the default font size of series text, through styleDefaultsSeries.
constexpr int kAxisFontSize = 10;

// Minimum and maximum that let an infinity win over NaN, and NaN over any number, so that bad data
// reach the range checks instead of vanishing.
double WidenMin(double a, double b) {
  // The infinity test must come before the NaN test, or a NaN already in the bound would hide a
  // later -inf. Only -inf wins here: WidenMin(5, +inf) stays 5, and the +inf shows up in WidenMax
  // instead.
  if (std::isinf(a) && a < 0) return a;
  if (std::isinf(b) && b < 0) return b;
  // Comparisons with NaN are false, so without this test WidenMin(3, NaN) would fall through and
  // return 3, hiding the bad value.
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  return b < a ? b : a;
}
double WidenMax(double a, double b) {
  // Mirror of WidenMin: +inf wins, while WidenMax(2, -inf) stays 2.
  if (std::isinf(a) && a > 0) return a;
  if (std::isinf(b) && b > 0) return b;
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  return b > a ? b : a;
}

// Running minimum and maximum of one axis. It starts inverted, so the first finite value replaces
// both ends: Widen(3) gives 3..3. If nothing is ever added it stays inverted, so it must not be
// used as a range then.
struct Bounds {
  double min = kMaxFloat;
  double max = -kMaxFloat;
  void Widen(double v) {
    min = WidenMin(min, v);
    max = WidenMax(max, v);
  }
};

// A style left entirely unset counts as visible. Once the style is no longer zero, Show decides,
// so a series given only a stroke width is hidden.
bool IsVisible(const Series& s) {
  const Style style = s.GetStyle();
  return style.IsZero() || style.Show;
}

// A supplied range is returned as it is, not copied, so later changes to its bounds and domain are
// made in the caller's object. The round flag matters only when nothing was supplied.
std::shared_ptr<Range> RangeOrNew(const std::shared_ptr<Range>& supplied, bool round) {
  if (supplied) return supplied;
  if (round) return std::make_shared<RoundRange>();  // round ticks widen it to their outer ones
  return std::make_shared<ContinuousRange>();
}

// Explicit ticks decide the bounds.
void SetBoundsFromTicks(Range& r, const std::vector<Tick>& ticks) {
  std::vector<double> values;
  values.reserve(ticks.size());
  for (const auto& t : ticks)
    values.push_back(t.Value);
  // The order of the ticks does not matter: values 3, 1, 2 give the bounds 1..3. No rounding
  // follows, so the outermost ticks lie exactly on the range's ends.
  const auto [min, max] = util::Math::MinAndMax(values);
  r.SetMin(min);
  r.SetMax(max);
}

// Data bounds: log and round ranges widen them their own way; others are widened to whole
// rounding units when round (the axis is shown).
void SetBoundsFromData(Range& r, const Bounds& b, bool round) {
  r.SetMin(b.min);
  r.SetMax(b.max);
  // Must follow SetMin and SetMax, because it works on the bounds stored in the range. It stands
  // first in the condition so that it runs even when round is false; a true result means the range
  // has handled its own widening.
  if (detail::WidenOwnDataBounds(r) || !round) return;
  // The unit is taken once, before either end moves, so both ends use the same one. The minimum
  // goes down and the maximum up, which keeps the data inside: with a unit of 10, 643..1587
  // becomes 640..1590.
  const double roundTo = util::Math::GetRoundToForDelta(r.GetDelta());
  r.SetMin(util::Math::RoundDown(r.GetMin(), roundTo));
  r.SetMax(util::Math::RoundUp(r.GetMax(), roundTo));
}

// Tests a range's span and picks the message for the first problem found. A lone value such as 5
// gives the bounds 5..5 and so the zero message, unless rounding has widened them. The error is
// returned, not thrown, so that render can still save the background first.
std::optional<Error> CheckDelta(const Range& r, const char* infinite, const char* nan,
                                const char* zero) {
  const double delta = r.GetDelta();
  if (std::isinf(delta)) return Error(infinite);
  if (std::isnan(delta)) return Error(nan);
  if (delta == 0) return Error(zero);
  return std::nullopt;
}

}  // namespace

void Chart::Render(const RendererProvider& rp, std::ostream& w) const {
  // Rendering sets the secondary axis type and may fill in defaultFont, so it runs on a copy to
  // keep this method const. The copy still shares its series and any supplied ranges with the
  // original.
  Chart copy = *this;
  copy.render(rp, w);
}

void Chart::render(const RendererProvider& rp, std::ostream& w) {
  // Null entries are tolerated as long as one real series exists. An empty list also lands here,
  // because none_of is true for it.
  if (std::none_of(Series.begin(), Series.end(), [](const auto& s) { return s != nullptr; })) {
    throw Error("please provide at least one series");
  }
  // Thrown before the renderer is created, so nothing has been written to the stream at this
  // point.
  if (auto err = checkHasVisibleSeries()) throw *err;
  // The secondary axis sits left of the canvas.
  YAxisSecondary.AxisType = YAxisType::Secondary;

  const std::unique_ptr<Renderer> r = detail::NewChartRenderer(rp, GetWidth(), GetHeight());
  if (!Font) defaultFont = GetDefaultFont();
  r->SetDPI(GetDPI(92));

  drawBackground(*r);
  const Ranges ranges = getRanges();
  tickmark::Box canvasBox = getDefaultCanvasBox();
  const Formatters formatters = getValueFormatters();
  // The ranges need a first pixel size before ticks can be generated; the default canvas serves as
  // the starting guess.
  setRangeDomains(canvasBox, ranges);

  if (auto err = checkRanges(*std::get<0>(ranges), *std::get<1>(ranges), *std::get<2>(ranges))) {
    // The background drawn so far is still written; the range error is the one reported.
    try {
      r->Save(w);
    } catch (const Error&) {
    }
    throw *err;
  }

  TickLists ticks;
  if (hasAxes()) {
    // Ticks and canvas depend on each other: the domain decides which ticks fit, and their labels
    // decide how much room the canvas keeps. The first pass measures with the default canvas, the
    // second repeats both steps with the adjusted one. The fixed count guarantees an end where
    // looping until nothing changes might not.
    for (int pass = 0; pass < 2; ++pass) {
      ticks = getAxesTicks(*r, ranges, formatters);
      canvasBox = getAxesAdjustedCanvasBox(*r, canvasBox, ranges, ticks);
      setRangeDomains(canvasBox, ranges);
    }
  }
  if (hasAnnotationSeries()) {
    canvasBox = getAnnotationAdjustedCanvasBox(*r, canvasBox, ranges);
    setRangeDomains(canvasBox, ranges);
    // The adjusted canvas changes the domains, so the earlier ticks no longer match and are
    // generated again. With all axes hidden this just returns empty lists.
    ticks = getAxesTicks(*r, ranges, formatters);
  }

  // Paint order is stacking order: the canvas fill would cover anything drawn inside it earlier,
  // series lie over the axes, and the title and elements come last.
  drawCanvas(*r, canvasBox);
  drawAxes(*r, canvasBox, ranges, ticks);
  for (std::size_t i = 0; i < Series.size(); ++i) {
    // The index counts null entries too, so a colour depends on the position in Series: in {null,
    // A}, A gets index 1.
    if (Series[i]) drawSeries(*r, canvasBox, ranges, *Series[i], static_cast<int>(i));
  }
  drawTitle(*r);
  detail::DrawElements(Elements, *r, canvasBox, styleDefaultsElements());
  r->Save(w);
}

const tickmark::ColorPalette& Chart::GetColorPalette() const noexcept {
  return ColorPalette ? *ColorPalette : *DefaultColorPalette;
}

tickmark::Box Chart::Box() const noexcept {
  // Padding sides beyond the int range of pixels are clamped to it, so that the canvas sides, and
  // the layout sums over them, stay far from the int64 limits.
  using util::ClampInt;
  const tickmark::Box& p = Background.Padding;
  // Right and bottom paddings become coordinates measured from the far edge: a width of 400 with a
  // right padding of 20 gives a right side of 380. The int64 operand keeps the subtraction from
  // overflowing int when the padding is a large negative number.
  return tickmark::Box{
      ClampInt(p.GetTop(DefaultBackgroundPadding.Top)),
      ClampInt(p.GetLeft(DefaultBackgroundPadding.Left)),
      GetWidth() - std::int64_t{ClampInt(p.GetRight(DefaultBackgroundPadding.Right))},
      GetHeight() - std::int64_t{ClampInt(p.GetBottom(DefaultBackgroundPadding.Bottom))}};
}

std::optional<Error> Chart::validateSeries() const {
  for (const auto& s : Series) {
    if (!s) continue;
    if (auto err = s->Validate()) return err;
  }
  return std::nullopt;
}

std::optional<Error> Chart::checkHasVisibleSeries() const {
  for (const auto& s : Series) {
    if (s && IsVisible(*s)) return std::nullopt;
  }
  return Error("must have (1) visible series; make sure if you set a style, you set .Show = true");
}

// Collects the bounds of visible series, then settles each axis by priority: explicit ticks first,
// then a range that already has bounds, then the data.
Chart::Ranges Chart::getRanges() const {
  Bounds x;
  Bounds y;
  Bounds ya;
  bool seriesMappedToSecondaryAxis = false;
  for (const auto& s : Series) {
    if (!s || !IsVisible(*s)) continue;
    const YAxisType axis = s->GetYAxis();
    // On an axis that is neither primary nor secondary the pointer is null: the series still
    // widens x, but its y values are ignored.
    Bounds* yb = axis == YAxisType::Primary ? &y : axis == YAxisType::Secondary ? &ya : nullptr;
    if (axis == YAxisType::Secondary) seriesMappedToSecondaryAxis = true;
    // Tested before ValuesProvider so that a series implementing both is measured by both of its y
    // values, not by a single one.
    if (const auto* bvp = dynamic_cast<const BoundedValuesProvider*>(s.get())) {
      const int n = bvp->Len();
      for (int i = 0; i < n; ++i) {
        const auto [vx, vy1, vy2] = bvp->GetBoundedValues(i);
        x.Widen(vx);
        if (yb != nullptr) {
          yb->Widen(vy1);
          yb->Widen(vy2);
        }
      }
    } else if (const auto* vp = dynamic_cast<const ValuesProvider*>(s.get())) {
      const int n = vp->Len();
      for (int i = 0; i < n; ++i) {
        const auto [vx, vy] = vp->GetValues(i);
        x.Widen(vx);
        if (yb != nullptr) yb->Widen(vy);
      }
    }
  }

  Ranges ranges{RangeOrNew(XAxis.Range, XAxis.TickOptions.Round),
                RangeOrNew(YAxis.Range, YAxis.TickOptions.Round),
                RangeOrNew(YAxisSecondary.Range, YAxisSecondary.TickOptions.Round)};
  auto& [xrange, yrange, yrangeAlt] = ranges;

  if (!XAxis.Ticks.empty()) {
    SetBoundsFromTicks(*xrange, XAxis.Ticks);
  } else if (xrange->IsZero()) {
    // The x bounds are never rounded to whole units, so data over 0..5 fill the full width; the y
    // axes round when they are shown.
    SetBoundsFromData(*xrange, x, false);
  }

  if (!YAxis.Ticks.empty()) {
    SetBoundsFromTicks(*yrange, YAxis.Ticks);
  } else if (yrange->IsZero()) {
    SetBoundsFromData(*yrange, y, YAxis.Style.Show);
  }

  if (!YAxisSecondary.Ticks.empty()) {
    SetBoundsFromTicks(*yrangeAlt, YAxisSecondary.Ticks);
  } else if (seriesMappedToSecondaryAxis && yrangeAlt->IsZero()) {
    // Reached only if a visible series widened ya or at least sits on this axis; without that
    // condition the inverted starting bounds would be written into the range.
    SetBoundsFromData(*yrangeAlt, ya, YAxisSecondary.Style.Show);
  }
  return ranges;
}

std::optional<Error> Chart::checkRanges(const Range& xr, const Range& yr, const Range& yra) const {
  // Goes first because its message names the series and index. A NaN on a log axis would otherwise
  // be reported only as a nan delta.
  if (auto err = detail::CheckLogRangeData(Series, xr, yr, yra)) return err;
  if (auto err = CheckDelta(xr, "infinite x-range delta", "nan x-range delta",
                            "zero x-range delta; there needs to be at least (2) values")) {
    return err;
  }
  if (auto err =
          CheckDelta(yr, "infinite y-range delta", "nan y-range delta", "zero y-range delta")) {
    return err;
  }
  // Without a secondary series that range may never have been given bounds, so checking it would
  // reject ordinary charts.
  if (hasSecondarySeries()) {
    return CheckDelta(yra, "infinite secondary y-range delta", "nan secondary y-range delta",
                      "zero secondary y-range delta");
  }
  return std::nullopt;
}

Chart::Formatters Chart::getValueFormatters() const {
  Formatters f;
  auto& [xf, yf, yfa] = f;
  for (const auto& s : Series) {
    // A dynamic_cast of a null pointer yields null, so this also skips null series.
    const auto* vfp = dynamic_cast<const ValueFormatterProvider*>(s.get());
    if (vfp == nullptr) continue;
    auto [sx, sy] = vfp->GetValueFormatters();
    const YAxisType axis = s->GetYAxis();
    if (axis == YAxisType::Primary) {
      // Each provider overwrites the one before, so the last series on an axis decides its format.
      // Both axes write xf, so x follows the last provider on either. A formatter set on the axis
      // itself overrides them below.
      xf = std::move(sx);
      yf = std::move(sy);
    } else if (axis == YAxisType::Secondary) {
      xf = std::move(sx);
      yfa = std::move(sy);
    }
  }
  if (XAxis.ValueFormatter) xf = XAxis.GetValueFormatter();
  if (YAxis.ValueFormatter) yf = YAxis.GetValueFormatter();
  if (YAxisSecondary.ValueFormatter) yfa = YAxisSecondary.GetValueFormatter();
  return f;
}

bool Chart::hasAxes() const noexcept {
  return XAxis.Style.Show || YAxis.Style.Show || YAxisSecondary.Style.Show;
}

Chart::TickLists Chart::getAxesTicks(Renderer& r, const Ranges& ranges,
                                     const Formatters& formatters) const {
  TickLists ticks;
  const tickmark::Style defaults = styleDefaultsAxes();
  if (XAxis.Style.Show) {
    std::get<0>(ticks) = XAxis.GetTicks(r, *std::get<0>(ranges), defaults, std::get<0>(formatters));
  }
  if (YAxis.Style.Show) {
    std::get<1>(ticks) = YAxis.GetTicks(r, *std::get<1>(ranges), defaults, std::get<1>(formatters));
  }
  if (YAxisSecondary.Style.Show) {
    std::get<2>(ticks) =
        YAxisSecondary.GetTicks(r, *std::get<2>(ranges), defaults, std::get<2>(formatters));
  }
  return ticks;
}

tickmark::Box Chart::getAxesAdjustedCanvasBox(Renderer& r, const tickmark::Box& canvasBox,
                                              const Ranges& ranges, const TickLists& ticks) const {
  const tickmark::Style defaults = styleDefaultsAxes();
  // Every axis is measured against the incoming canvas, not against this growing box, so one axis
  // does not affect the measurement of the next.
  tickmark::Box axesOuterBox = canvasBox.Clone();
  if (XAxis.Style.Show) {
    axesOuterBox = axesOuterBox.Grow(
        XAxis.Measure(r, canvasBox, *std::get<0>(ranges), defaults, std::get<0>(ticks)));
  }
  if (YAxis.Style.Show) {
    axesOuterBox = axesOuterBox.Grow(
        YAxis.Measure(r, canvasBox, *std::get<1>(ranges), defaults, std::get<1>(ticks)));
  }
  if (YAxisSecondary.Style.Show) {
    axesOuterBox = axesOuterBox.Grow(
        YAxisSecondary.Measure(r, canvasBox, *std::get<2>(ranges), defaults, std::get<2>(ticks)));
  }
  return canvasBox.OuterConstrain(Box(), axesOuterBox);
}

// Call this after every change of the canvas box. Both y ranges share the height, and the int64
// sides are clamped because a domain is an int.
void Chart::setRangeDomains(const tickmark::Box& canvasBox, const Ranges& ranges) {
  const int width = util::ClampInt(canvasBox.Width());
  const int height = util::ClampInt(canvasBox.Height());
  std::get<0>(ranges)->SetDomain(width);
  std::get<1>(ranges)->SetDomain(height);
  std::get<2>(ranges)->SetDomain(height);
}

bool Chart::hasAnnotationSeries() const {
  for (const auto& s : Series) {
    const auto* as = dynamic_cast<const AnnotationSeries*>(s.get());
    if (as != nullptr && (as->Style.IsZero() || as->Style.Show)) return true;
  }
  return false;
}

bool Chart::hasSecondarySeries() const {
  for (const auto& s : Series) {
    if (s && s->GetYAxis() == YAxisType::Secondary) return true;
  }
  return false;
}

tickmark::Box Chart::getAnnotationAdjustedCanvasBox(Renderer& r, const tickmark::Box& canvasBox,
                                                    const Ranges& ranges) const {
  tickmark::Box annotationSeriesBox = canvasBox.Clone();
  for (std::size_t i = 0; i < Series.size(); ++i) {
    const auto* as = dynamic_cast<const AnnotationSeries*>(Series[i].get());
    if (as == nullptr || !(as->Style.IsZero() || as->Style.Show)) continue;
    // Uses the same index and defaults as drawSeries, so the measured annotation has the style it
    // will be drawn with.
    const tickmark::Style style = styleDefaultsSeries(static_cast<int>(i));
    tickmark::Box bounds;  // any other axis: the zero box, which takes part all the same
    if (as->YAxis == YAxisType::Primary) {
      bounds = as->Measure(r, canvasBox, *std::get<0>(ranges), *std::get<1>(ranges), style);
    } else if (as->YAxis == YAxisType::Secondary) {
      bounds = as->Measure(r, canvasBox, *std::get<0>(ranges), *std::get<2>(ranges), style);
    }
    annotationSeriesBox = annotationSeriesBox.Grow(bounds);
  }
  return canvasBox.OuterConstrain(Box(), annotationSeriesBox);
}

tickmark::Style Chart::getBackgroundStyle() const {
  return Background.InheritFrom(styleDefaultsBackground());
}

tickmark::Style Chart::getCanvasStyle() const {
  return Canvas.InheritFrom(styleDefaultsCanvas());
}

void Chart::drawBackground(Renderer& r) const {
  Draw::Box(r, tickmark::Box{0, 0, GetWidth(), GetHeight()}, getBackgroundStyle());
}

void Chart::drawCanvas(Renderer& r, const tickmark::Box& canvasBox) const {
  Draw::Box(r, canvasBox, getCanvasStyle());
}

void Chart::drawAxes(Renderer& r, const tickmark::Box& canvasBox, const Ranges& ranges,
                     const TickLists& ticks) const {
  const tickmark::Style defaults = styleDefaultsAxes();
  if (XAxis.Style.Show) {
    XAxis.Render(r, canvasBox, *std::get<0>(ranges), defaults, std::get<0>(ticks));
  }
  if (YAxis.Style.Show) {
    YAxis.Render(r, canvasBox, *std::get<1>(ranges), defaults, std::get<1>(ticks));
  }
  if (YAxisSecondary.Style.Show) {
    YAxisSecondary.Render(r, canvasBox, *std::get<2>(ranges), defaults, std::get<2>(ticks));
  }
}

// Pairs the shared x range with the y range of the series' axis. A series on any other axis is
// silently not drawn.
void Chart::drawSeries(Renderer& r, const tickmark::Box& canvasBox, const Ranges& ranges,
                       const tickmark::Series& s, int index) const {
  if (!IsVisible(s)) return;
  const YAxisType axis = s.GetYAxis();
  if (axis == YAxisType::Primary) {
    s.Render(r, canvasBox, *std::get<0>(ranges), *std::get<1>(ranges), styleDefaultsSeries(index));
  } else if (axis == YAxisType::Secondary) {
    s.Render(r, canvasBox, *std::get<0>(ranges), *std::get<2>(ranges), styleDefaultsSeries(index));
  }
}

void Chart::drawTitle(Renderer& r) const {
  if (Title.empty() || !TitleStyle.Show) return;
  // The title is never rotated, whatever rotation an earlier element left behind (the SVG
  // back-end keeps the rotation across ResetStyle).
  r.ClearTextRotation();
  r.SetFont(TitleStyle.GetFont(GetFont()));
  r.SetFontColor(TitleStyle.GetFontColor(GetColorPalette().TextColor()));
  r.SetFontSize(TitleStyle.GetFontSize(kTitleFontSize));
  // Measured only after font and size are set, since the measurement depends on them.
  const tickmark::Box textBox = r.MeasureText(Title);
  // Centres the text: a width of 400 and a title 100 wide give 200 - 50 = 150.
  const std::int64_t titleX = (GetWidth() >> 1) - (textBox.Width() >> 1);
  // The text height is added so that the title hangs below the padding: the default top of 10 and
  // a height of 14 give 24.
  const std::int64_t titleY =
      std::int64_t{util::ClampInt(TitleStyle.Padding.GetTop(kTitleTop))} + textBox.Height();
  r.Text(util::SanitizeUtf8(Title), util::ClampInt(titleX), util::ClampInt(titleY));
}

tickmark::Style Chart::styleDefaultsBackground() const {
  const tickmark::ColorPalette& palette = GetColorPalette();
  return {.StrokeWidth = 0,
          .StrokeColor = palette.BackgroundStrokeColor(),
          .FillColor = palette.BackgroundColor()};
}

tickmark::Style Chart::styleDefaultsCanvas() const {
  const tickmark::ColorPalette& palette = GetColorPalette();
  return {.StrokeWidth = 0,
          .StrokeColor = palette.CanvasStrokeColor(),
          .FillColor = palette.CanvasColor()};
}

// Line and dots share one palette colour, chosen by the series' position in the chart.
tickmark::Style Chart::styleDefaultsSeries(int index) const {
  const Color c = GetColorPalette().GetSeriesColor(index);
  return {.StrokeWidth = 1,
          .StrokeColor = c,
          .DotColor = c,
          .FontSize = kAxisFontSize,
          .Font = GetFont()};
}

tickmark::Style Chart::styleDefaultsAxes() const {
  const tickmark::ColorPalette& palette = GetColorPalette();
  return {.StrokeWidth = 1,
          .StrokeColor = palette.AxisStrokeColor(),
          .FontSize = kAxisFontSize,
          .FontColor = palette.TextColor(),
          .Font = GetFont()};
}

tickmark::Style Chart::styleDefaultsElements() const {
  return {.Font = GetFont()};
}

}  // namespace tickmark
