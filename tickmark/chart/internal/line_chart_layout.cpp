/*
 * Works out the geometry of a line chart: axis ranges, label formatters, ticks and the plotting
 * area left once labels and callouts have their room. LayOutLineChart runs the steps, and the
 * order matters: bounds come first, then pixel domains, then the range checks, and only after
 * these the ticks, which feed the canvas size and are fed by it. The ranges are shared pointers
 * that the steps write through, so a range supplied by the caller is itself given new domains, and
 * new bounds where ticks or data decide them. Bad numbers are carried along in DataBounds and
 * turned into an error by the delta checks.
 */
#include "tickmark/chart/internal/line_chart_layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "tickmark/chart/internal/axis_bounds.hpp"
#include "tickmark/chart/internal/chart_constants.hpp"
#include "tickmark/chart/internal/range_fault.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/core/round_range.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/series/indicator_line.hpp"
#include "tickmark/series/internal/inner_series.hpp"
#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark::internal {
namespace {

// Minimum and maximum that let an infinity win over NaN, and NaN over any number, so that bad data
// reach the range checks instead of vanishing.
double WidenMin(double a, double b) {
  // Only negative infinity is special for a minimum. A positive infinity loses to a finite number
  // as usual and shows up through WidenMax instead, which still makes the delta infinite.
  if (std::isinf(a) && a < 0) return a;
  if (std::isinf(b) && b < 0) return b;
  // Comparisons with NaN are false, so without this test the last line would return a and silently
  // drop a NaN in b.
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  return b < a ? b : a;
}
double WidenMax(double a, double b) {
  if (std::isinf(a) && a > 0) return a;
  if (std::isinf(b) && b > 0) return b;
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  return b > a ? b : a;
}

// A supplied range is handed back as the same object, not a copy, so later SetMin, SetMax and
// SetDomain calls reach the caller's range.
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
  // The ticks need not be sorted: 10, 30, 20 give the bounds 10 and 30. The callers come here only
  // with at least one tick, and a single tick makes both bounds equal.
  const auto [min, max] = util::Math::MinAndMax(values);
  r.SetMin(min);
  r.SetMax(max);
}

// Data bounds: log and round ranges widen them their own way; others are widened to whole
// rounding units when round (the axis is shown).
void SetBoundsFromData(Range& r, const DataBounds& b, bool round) {
  // The raw bounds have to be in the range first, because both WidenOwnDataBounds and GetDelta
  // below work from the range and not from b.
  r.SetMin(b.min);
  r.SetMax(b.max);
  // A true result means the range has done its own widening, and rounding on top of that is
  // skipped even for a shown axis.
  if (WidenOwnDataBounds(r) || !round) return;
  // The unit is taken once, before either bound moves, so both ends are rounded to the same one.
  // With a unit of 10, the bounds 12 and 47 become 10 and 50.
  const double roundTo = util::Math::GetRoundToForDelta(r.GetDelta());
  r.SetMin(util::Math::RoundDown(r.GetMin(), roundTo));
  r.SetMax(util::Math::RoundUp(r.GetMax(), roundTo));
}

std::optional<Error> CheckDelta(const Range& r, const char* infinite, const char* nan,
                                const char* zero) {
  // The caller passes the three messages so that each axis is named in its own error. Infinity of
  // either sign, NaN and zero are turned down; a finite negative delta passes.
  const double delta = r.GetDelta();
  if (std::isinf(delta)) return Error(infinite);
  if (std::isnan(delta)) return Error(nan);
  if (delta == 0) return Error(zero);
  return std::nullopt;
}

bool HasSecondarySeries(const LineChartSettings& c) {
  return std::any_of(c.Series.begin(), c.Series.end(),
                     [](const auto& s) { return s && s->GetYAxis() == YAxisSecondary; });
}

const AnnotationSeries* VisibleAnnotations(const std::shared_ptr<Series>& s) {
  // A dynamic_cast of a null pointer gives null, so empty entries and series of other types both
  // end as nullptr here.
  const auto* as = dynamic_cast<const AnnotationSeries*>(s.get());
  return as != nullptr && (as->Style.IsZero() || as->Style.Show) ? as : nullptr;
}

// Widens b by every value of vs. Values all finite (the common case) widen it by their plain
// minimum and maximum at once, which the value-by-value Widen gives too.
void WidenBy(DataBounds& b, std::span<const double> vs) {
  // Starting from reversed extremes lets the first finite value replace both ends.
  double lo = kMaxFloat, hi = -kMaxFloat;
  bool finite = true;
  for (const double v : vs) {
    // A NaN fails both comparisons and leaves lo and hi alone, so these two are meaningful only
    // while finite holds.
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
    finite = finite && v - v == 0;  // NaN for NaN and the infinities
  }
  if (finite) {
    // With no values, lo and hi still hold their reversed starting extremes, and widening b by
    // them would stretch it to the largest possible extent.
    if (!vs.empty()) {
      b.Widen(lo);
      b.Widen(hi);
    }
    return;
  }
  // Here order and kind matter, so each value goes through the rules of WidenMin and WidenMax. On
  // fresh bounds, 1, NaN, +infinity ends with a NaN minimum and an infinite maximum.
  for (const double v : vs)
    b.Widen(v);
}

// Widens x, and y when given, by every point of vs, read in batches.
void WidenByValues(const ValuesProvider& vs, DataBounds& x, DataBounds* y) {
  // The buffers have a fixed size, so memory use does not grow with the series. 600 points are
  // read as batches of 256, 256 and 88.
  constexpr int kBatch = 256;
  std::array<double, kBatch> xs{};
  std::array<double, kBatch> ys{};
  const int n = vs.Len();
  for (int b = 0; b < n; b += kBatch) {
    // The last batch may be short. Just the first len entries are passed on, since the rest of the
    // buffers still holds values from the batch before.
    const auto len = static_cast<std::size_t>(std::min(kBatch, n - b));
    vs.GetValuesBatch(b, {xs.data(), len}, {ys.data(), len});
    WidenBy(x, {xs.data(), len});
    if (y != nullptr) WidenBy(*y, {ys.data(), len});
  }
}

// The box a y axis needs on its side. The plain measure counts a name's room on the right of the
// labels whichever side the axis is on; nameOnItsSide counts it on the axis' own side, so that a
// name on the left is not cut at the image edge.
Box MeasureYAxis(const YAxis& axis, Renderer& r, const Box& canvas, const Range& range,
                 const Style& defaults, const std::vector<Tick>& ticks, YAxisType side,
                 bool nameOnItsSide) {
  const bool hasName = axis.NameStyle.Show && !axis.Name.empty();
  // The plain measure already fits a primary axis, whose name sits on the right, and an axis with
  // no visible name, so the second measure is needed for a named secondary axis alone.
  if (!nameOnItsSide || side != YAxisSecondary || !hasName) {
    return axis.Measure(r, canvas, range, defaults, ticks, side);
  }
  const Box named = axis.Measure(r, canvas, range, defaults, ticks, side);
  // The name is cleared on a copy, because the caller's axis must keep it for drawing.
  YAxis unnamed = axis;
  unnamed.Name.clear();
  const Box box = unnamed.Measure(r, canvas, range, defaults, ticks, side);
  // The two measures differ on the right by the room the name takes, and that room is moved to the
  // left. With right edges of 60 named and 45 unnamed, 15 pixels are moved: a left edge of 20
  // becomes 5, and the right edge is 45.
  const Pixels nameRoom = Pixels{named.Right} - box.Right;
  return Box{box.Top, (Pixels{box.Left} - nameRoom).Value(), box.Right, box.Bottom};
}

}  // namespace

// Each value is offered to both ends, so the first one sets both: a single 7 on fresh bounds gives
// a minimum and a maximum of 7.
void DataBounds::Widen(double v) {
  min = WidenMin(min, v);
  max = WidenMax(max, v);
}

bool IsVisible(const Series& s) {
  const Style style = s.GetStyle();
  // A style with some field set but not Show counts as hidden, which is what the message in
  // CheckLineChartSeries warns about.
  return style.IsZero() || style.Show;
}

std::optional<Error> CheckLineChartSeries(const Chart& c) {
  // none_of is true for an empty list, so no entries and nothing but null entries give the same
  // error. This test runs first because the visibility test below would fail for them too, with a
  // less fitting message.
  if (std::none_of(c.Series.begin(), c.Series.end(), [](const auto& s) { return s != nullptr; })) {
    return Error("please provide at least one series");
  }
  if (std::none_of(c.Series.begin(), c.Series.end(),
                   [](const auto& s) { return s && IsVisible(*s); })) {
    return Error(
        "must have (1) visible series; make sure if you set a style, you set .Show = true");
  }
  // An indicator that cannot be computed (a bad period, candles out of order, no volume) would
  // draw nothing; its own message says why, before any range error would hide it.
  for (std::size_t i = 0; i < c.Series.size(); ++i) {
    const auto* il = dynamic_cast<const IndicatorLine*>(c.Series[i].get());
    if (il == nullptr || !IsVisible(*il)) continue;
    // The first failing indicator in series order ends the check, and its index i goes into the
    // location so the caller can tell which series it was.
    if (auto err = il->PointsError()) return Error(err->what(), LocationOf(*il, i, -1));
  }
  return std::nullopt;
}

Axes<DataBounds> LineChartDataBounds(const LineChartSettings& c) {
  Axes<DataBounds> data;
  for (const auto& s : c.Series) {
    if (!s || !IsVisible(*s)) continue;
    // Null for a series on neither y axis. Such a series still widens x, so each use of yb below
    // has to test it.
    DataBounds* yb = data.ForY(s->GetYAxis());
    // This cast is tried before the plain ValuesProvider one, so a series that offers both has its
    // two y values per point counted.
    if (const auto* bvp = dynamic_cast<const BoundedValuesProvider*>(s.get())) {
      const int n = bvp->Len();
      for (int i = 0; i < n; ++i) {
        const auto [vx, vy1, vy2] = bvp->GetBoundedValues(i);
        data.X.Widen(vx);
        if (yb != nullptr) {
          yb->Widen(vy1);
          yb->Widen(vy2);
        }
      }
      // Candles and bars widen the range so that every body, wick and bar lies inside the plot.
      std::optional<std::pair<double, double>> extent;
      if (const auto* cs = dynamic_cast<const CandlestickSeries*>(s.get())) {
        extent = cs->GetXExtent();
      } else if (const auto* hs = dynamic_cast<const HistogramSeries*>(s.get())) {
        extent = hs->GetXExtent();
      }
      // Other bounded series leave extent empty, and x then covers just their points.
      if (extent) {
        data.X.Widen(extent->first);
        data.X.Widen(extent->second);
      }
    } else if (const auto* vp = dynamic_cast<const ValuesProvider*>(s.get())) {
      WidenByValues(*vp, data.X, yb);
    }
    // An indicator's reference levels stay in view.
    if (const auto* il = dynamic_cast<const IndicatorLine*>(s.get()); il != nullptr && yb) {
      // With values from 45 to 60 and levels at 30 and 70, the y bounds become 30 to 70.
      for (const double level : il->GetLevels())
        yb->Widen(level);
    }
  }
  return data;
}

AxisRanges LineChartRanges(const LineChartSettings& c) {
  const Axes<DataBounds> data = LineChartDataBounds(c);
  // Without a visible series on the secondary axis its data bounds are still the reversed starting
  // extremes, which must not be written into the range.
  const bool seriesMappedToSecondaryAxis = std::any_of(
      c.Series.begin(), c.Series.end(),
      [](const auto& s) { return s && IsVisible(*s) && s->GetYAxis() == YAxisSecondary; });
  AxisRanges ranges{
      .X = RangeOrNew(c.XAxis.Range, c.XAxis.TickOptions.Round),
      .Y = RangeOrNew(c.YAxis.Range, c.YAxis.TickOptions.Round),
      .YSecondary = RangeOrNew(c.YAxisSecondary.Range, c.YAxisSecondary.TickOptions.Round)};
  // Ticks win even over a range whose bounds the caller has set. Without ticks, a range that is
  // not zero keeps its bounds and the data are ignored.
  if (!c.XAxis.Ticks.empty()) {
    SetBoundsFromTicks(*ranges.X, c.XAxis.Ticks);
  } else if (ranges.X->IsZero()) {
    // The x bounds are not rounded, shown axis or not, so the line can run from edge to edge of
    // the canvas.
    SetBoundsFromData(*ranges.X, data.X, false);
  }
  if (!c.YAxis.Ticks.empty()) {
    SetBoundsFromTicks(*ranges.Y, c.YAxis.Ticks);
  } else if (ranges.Y->IsZero()) {
    SetBoundsFromData(*ranges.Y, data.Y, c.YAxis.Style.Show);
  }
  if (!c.YAxisSecondary.Ticks.empty()) {
    SetBoundsFromTicks(*ranges.YSecondary, c.YAxisSecondary.Ticks);
  } else if (seriesMappedToSecondaryAxis && ranges.YSecondary->IsZero()) {
    SetBoundsFromData(*ranges.YSecondary, data.YSecondary, c.YAxisSecondary.Style.Show);
  }
  return ranges;
}

std::optional<Error> CheckXRange(const Range& x) {
  // A single point, or several that share one x, leaves equal data bounds, hence the hint in the
  // zero message.
  return CheckDelta(x, "infinite x-range delta", "nan x-range delta",
                    "zero x-range delta; there needs to be at least (2) values");
}

std::optional<Error> CheckLineChartRanges(const LineChartSettings& c, const AxisRanges& ranges) {
  // The log range check goes first and its error is returned as it is, without the search for the
  // series at fault that the delta errors get.
  if (auto err = CheckLogRangeData(c.Series, *ranges.X, *ranges.Y, *ranges.YSecondary)) return err;
  if (auto err = CheckXRange(*ranges.X)) return WithRangeFault(c, RangeAxis::X, *err);
  if (auto err = CheckDelta(*ranges.Y, "infinite y-range delta", "nan y-range delta",
                            "zero y-range delta")) {
    return WithRangeFault(c, RangeAxis::Y, *err);
  }
  // With no series on the secondary axis, no data have set its bounds, so its delta says nothing
  // about the chart.
  if (!HasSecondarySeries(c)) return std::nullopt;
  if (auto err = CheckDelta(*ranges.YSecondary, "infinite secondary y-range delta",
                            "nan secondary y-range delta", "zero secondary y-range delta")) {
    return WithRangeFault(c, RangeAxis::YSecondary, *err);
  }
  return std::nullopt;
}

Axes<ValueFormatter> LineChartFormatters(const LineChartSettings& c) {
  Axes<ValueFormatter> f;
  // The x formatter of the first series a wrapper reads from (a time series under a histogram),
  // for an x axis that no series formats itself.
  ValueFormatter wrappedX;
  for (const auto& s : c.Series) {
    const auto* vfp = dynamic_cast<const ValueFormatterProvider*>(s.get());
    if (vfp == nullptr) {
      const ValueFormatterProvider* inner = s ? WrappedFormatterProvider(*s) : nullptr;
      // Here the first wrapped provider wins, while among series that provide formatters
      // themselves the last one does.
      if (!wrappedX && inner != nullptr) wrappedX = inner->GetValueFormatters().first;
      continue;
    }
    ValueFormatter* y = f.ForY(s->GetYAxis());
    // A series on neither y axis gives no formatter at all, not even for x.
    if (y == nullptr) continue;
    auto [sx, sy] = vfp->GetValueFormatters();
    // Each provider overwrites the one before, also with an empty formatter. An x slot left empty
    // this way falls back to wrappedX below.
    f.X = std::move(sx);
    *y = std::move(sy);
  }
  if (!f.X) f.X = std::move(wrappedX);
  // The axes' own formatters are applied last so that they override whatever the series supplied.
  if (c.XAxis.ValueFormatter) f.X = c.XAxis.GetValueFormatter();
  if (c.YAxis.ValueFormatter) f.Y = c.YAxis.GetValueFormatter();
  if (c.YAxisSecondary.ValueFormatter) f.YSecondary = c.YAxisSecondary.GetValueFormatter();
  return f;
}

bool HasAxes(const LineChartSettings& c) noexcept {
  return c.XAxis.Style.Show || c.YAxis.Style.Show || c.YAxisSecondary.Style.Show;
}

bool HasAnnotationSeries(const LineChartSettings& c) {
  return std::any_of(c.Series.begin(), c.Series.end(),
                     [](const auto& s) { return VisibleAnnotations(s) != nullptr; });
}

Axes<std::vector<Tick>> LineChartTicks(const LineChartSettings& c, const RenderContext& context,
                                       const AxisRanges& ranges,
                                       const Axes<ValueFormatter>& formatters) {
  Axes<std::vector<Tick>> ticks;
  const Style defaults = LineChartAxesDefaults(context.Palette, context.Font);
  Renderer& r = context.R;
  if (c.XAxis.Style.Show) ticks.X = c.XAxis.GetTicks(r, *ranges.X, defaults, formatters.X);
  if (c.YAxis.Style.Show) ticks.Y = c.YAxis.GetTicks(r, *ranges.Y, defaults, formatters.Y);
  if (c.YAxisSecondary.Style.Show) {
    ticks.YSecondary =
        c.YAxisSecondary.GetTicks(r, *ranges.YSecondary, defaults, formatters.YSecondary);
  }
  return ticks;
}

Box AxesAdjustedCanvas(const LineChartSettings& c, const RenderContext& context, const Box& bounds,
                       const Box& canvas, const AxisRanges& ranges,
                       const Axes<std::vector<Tick>>& ticks) {
  const Style defaults = LineChartAxesDefaults(context.Palette, context.Font);
  Renderer& r = context.R;
  // Each axis is measured against the unchanged canvas and not against the growing box, so one
  // axis' labels do not shift where another is measured.
  Box axesOuterBox = canvas.Clone();
  if (c.XAxis.Style.Show) {
    axesOuterBox = axesOuterBox.Grow(c.XAxis.Measure(r, canvas, *ranges.X, defaults, ticks.X));
  }
  if (c.YAxis.Style.Show) {
    axesOuterBox = axesOuterBox.Grow(MeasureYAxis(c.YAxis, r, canvas, *ranges.Y, defaults, ticks.Y,
                                                  c.SideOf(YAxisPrimary), c.YNameOnItsSide));
  }
  if (c.YAxisSecondary.Style.Show) {
    axesOuterBox = axesOuterBox.Grow(MeasureYAxis(c.YAxisSecondary, r, canvas, *ranges.YSecondary,
                                                  defaults, ticks.YSecondary,
                                                  c.SideOf(YAxisSecondary), c.YNameOnItsSide));
  }
  return canvas.OuterConstrain(bounds, axesOuterBox);
}

Box AnnotationAdjustedCanvas(const LineChartSettings& c, const RenderContext& context,
                             const Box& bounds, const Box& canvas, const AxisRanges& ranges) {
  Box annotationSeriesBox = canvas.Clone();
  for (std::size_t i = 0; i < c.Series.size(); ++i) {
    const AnnotationSeries* as = VisibleAnnotations(c.Series[i]);
    if (as == nullptr) continue;
    // The index counts null and hidden entries too, so an annotation keeps its palette colour when
    // other series are switched off.
    const Style style = LineChartSeriesDefaults(context.Palette, context.Font, static_cast<int>(i));
    Box measured;  // any other axis: the zero box, which takes part all the same
    // ForY gives a pointer to the slot's shared pointer, hence the double dereference to reach the
    // range.
    if (const std::shared_ptr<Range>* y = ranges.ForY(as->YAxis)) {
      measured = as->Measure(context.R, canvas, *ranges.X, **y, style);
    }
    annotationSeriesBox = annotationSeriesBox.Grow(measured);
  }
  return canvas.OuterConstrain(bounds, annotationSeriesBox);
}

void SetRangeDomains(const Box& canvas, const AxisRanges& ranges) {
  // Domains are plain ints, so 64-bit sizes are clamped to the int range instead of wrapping. Both
  // y ranges get the same height.
  const int width = Pixels{canvas.Width()}.ToInt();
  const int height = Pixels{canvas.Height()}.ToInt();
  ranges.X->SetDomain(width);
  ranges.Y->SetDomain(height);
  ranges.YSecondary->SetDomain(height);
}

LayoutOrError<LineChartLayout> LayOutLineChart(const LineChartSettings& c,
                                               const RenderContext& context, const Box& bounds) {
  LineChartLayout layout{.Ranges = LineChartRanges(c), .Canvas = bounds, .Bounds = bounds};
  layout.Formatters = LineChartFormatters(c);
  // The canvas is still the whole of bounds here; these domains are what the first pass computes
  // its ticks for.
  SetRangeDomains(layout.Canvas, layout.Ranges);
  // Checked before any ticks are made, so tick generation does not run on an infinite, NaN or zero
  // delta.
  if (auto err = CheckLineChartRanges(c, layout.Ranges)) return *err;

  // Ticks depend on the canvas size and the canvas on the ticks' labels: two passes settle it.
  if (HasAxes(c)) {
    for (int pass = 0; pass < 2; ++pass) {
      layout.Ticks = LineChartTicks(c, context, layout.Ranges, layout.Formatters);
      layout.Canvas =
          AxesAdjustedCanvas(c, context, bounds, layout.Canvas, layout.Ranges, layout.Ticks);
      // The domains must follow each change of the canvas, or the next ticks and measures would
      // use the old size.
      SetRangeDomains(layout.Canvas, layout.Ranges);
    }
  }
  if (HasAnnotationSeries(c)) {
    layout.Canvas = AnnotationAdjustedCanvas(c, context, bounds, layout.Canvas, layout.Ranges);
    SetRangeDomains(layout.Canvas, layout.Ranges);
    // The callouts may have narrowed the canvas again, so the ticks are made once more for the new
    // domains. The axes are not measured again.
    layout.Ticks = LineChartTicks(c, context, layout.Ranges, layout.Formatters);
  }
  return layout;
}

Box LineChartBox(const Style& background, std::int64_t width, std::int64_t height) noexcept {
  // Padding sides beyond the int range of pixels are clamped to it, so that the canvas sides, and
  // the layout sums over them, stay far from the int64 limits.
  const Box& p = background.Padding;
  const auto clamped = [](std::int64_t side) { return Pixels{Pixels{side}.ToInt()}; };
  // The sides are given as top, left, right, bottom. With the default padding of 5, an 800 by 400
  // image gives 5, 5, 795, 395.
  return Box{clamped(p.GetTop(DefaultBackgroundPadding.Top)).Value(),
             clamped(p.GetLeft(DefaultBackgroundPadding.Left)).Value(),
             (Pixels{width} - clamped(p.GetRight(DefaultBackgroundPadding.Right))).Value(),
             (Pixels{height} - clamped(p.GetBottom(DefaultBackgroundPadding.Bottom))).Value()};
}

Style LineChartAxesDefaults(const ColorPalette& palette,
                            const std::shared_ptr<const TrueTypeFont>& font) {
  return {.StrokeWidth = 1,
          .StrokeColor = palette.AxisStrokeColor(),
          .FontSize = kAxisFontSize,
          .FontColor = palette.TextColor(),
          .Font = font};
}

Style LineChartSeriesDefaults(const ColorPalette& palette,
                              const std::shared_ptr<const TrueTypeFont>& font, int index) {
  // The line and its dots share the palette colour picked by the series' index.
  const Color c = palette.GetSeriesColor(index);
  return {
      .StrokeWidth = 1, .StrokeColor = c, .DotColor = c, .FontSize = kAxisFontSize, .Font = font};
}

Style LineChartCanvasDefaults(const ColorPalette& palette) {
  return {.StrokeWidth = 0,
          .StrokeColor = palette.CanvasStrokeColor(),
          .FillColor = palette.CanvasColor()};
}

std::optional<Error> ValidateSeries(const std::vector<std::shared_ptr<Series>>& series) {
  for (const auto& s : series) {
    if (!s) continue;
    if (auto err = s->Validate()) return err;
  }
  return std::nullopt;
}

}  // namespace tickmark::internal
