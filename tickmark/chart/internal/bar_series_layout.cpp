#include "tickmark/chart/internal/bar_series_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "absl/strings/str_format.h"
#include "tickmark/backend/internal/label_contrast.hpp"
#include "tickmark/chart/internal/values_chart.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/error.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"

namespace tickmark::internal {
namespace {

// Between a bar's end and its value label, and the stroke of error bars.
constexpr std::int64_t kValueLabelGap = 4;
constexpr double kErrorBarStrokeWidth = 1.5;

// The error below and above value i of s (0 where no list gives one).
std::pair<double, double> ErrorsAt(const BarSeries& s, std::size_t i) {
  const auto at = [i](const std::vector<double>& sided, const std::vector<double>& both) {
    const std::vector<double>& list = !sided.empty() ? sided : both;
    return i < list.size() ? list[i] : 0.0;
  };
  return {at(s.ErrorsLow, s.Errors), at(s.ErrorsHigh, s.Errors)};
}

// A series' part in category i: from Base to End (End - Base is the value).
struct Part {
  double Base = 0;
  double End = 0;
};

// Calls f(series, category, part) for every bar, category by category, with stacked parts summed
// per sign. Every series has as many values as the first (ValidateBarSeries).
template <class F>
void ForEachPart(const std::vector<BarSeries>& series, bool stacked, F f) {
  const std::size_t n = series.empty() ? 0 : series.front().Values.size();
  for (std::size_t i = 0; i < n; ++i) {
    double up = 0;
    double down = 0;
    for (std::size_t s = 0; s < series.size(); ++s) {
      const double v = series[s].Values[i];
      double& sum = v >= 0 ? up : down;
      const double base = stacked ? sum : 0;
      if (stacked) sum += v;
      f(s, i, Part{base, base + v});
    }
  }
}

// Bar geometry in either orientation: "along" runs with the values (up the canvas, or to the
// right for horizontal bars), "across" with the categories (left to right, or top to bottom).
struct Frame {
  const BarChartLayout& layout;
  bool horizontal = false;

  // The pixel of value v along the value axis.
  [[nodiscard]] Pixels Along(double v) const {
    const int t = layout.YRange->Translate(v);
    return horizontal ? Pixels{layout.Canvas.Left} + t : Pixels{layout.Canvas.Bottom} - t;
  }
  // Along(v), kept inside the canvas.
  [[nodiscard]] Pixels ClampedAlong(double v) const {
    const Box& c = layout.Canvas;
    return horizontal ? std::clamp(Along(v), Pixels{c.Left}, Pixels{c.Right})
                      : std::clamp(Along(v), Pixels{c.Top}, Pixels{c.Bottom});
  }
  // Where the bar (or group) of category i starts across: Spacing / 2 into its slot.
  [[nodiscard]] Pixels Start(std::size_t i) const {
    const Pixels slot = Pixels{layout.Bars.Width} + layout.Bars.Spacing;
    const Pixels origin{horizontal ? layout.Canvas.Top : layout.Canvas.Left};
    return origin + slot * static_cast<std::int64_t>(i) + Pixels{layout.Bars.Spacing}.Half();
  }
  // The box between along pixels a0 and a1 and across pixels s0 and s1.
  [[nodiscard]] Box BarBox(Pixels a0, Pixels a1, Pixels s0, Pixels s1) const {
    const std::int64_t lo = std::min(a0, a1).Value();
    const std::int64_t hi = std::max(a0, a1).Value();
    return horizontal ? Box{s0.Value(), lo, hi, s1.Value(), false}
                      : Box{lo, s0.Value(), s1.Value(), hi, false};
  }
  // Strokes the segment from (a0, s0) to (a1, s1), along and across.
  void Line(Renderer& r, Pixels a0, Pixels s0, Pixels a1, Pixels s1) const {
    horizontal ? StrokeLine(r, a0, s0, a1, s1) : StrokeLine(r, s0, a0, s1, a1);
  }
};

// The first and last pixel across of series s's bar in category i.
std::pair<Pixels, Pixels> Span(const BarChart& c, const Frame& f, std::size_t s, std::size_t i) {
  const Pixels start = f.Start(i);
  const Pixels width{f.layout.Bars.Width};
  if (c.Stacked) return {start, start + width};
  const Pixels each{width.Value() / static_cast<std::int64_t>(c.Series.size())};
  const Pixels first = start + each * static_cast<std::int64_t>(s);
  return {first, first + each};
}

Style LabelStyle(const RenderContext& context, const BarChart& c) {
  return c.ValueLabels.GetTextOptions().InheritFrom(
      BarChartAxesDefaults(context.Palette, context.Font).GetTextOptions());
}

// Draws label beyond a bar's end at along pixel end, centred on across pixel mid: above it (right
// of it for horizontal bars) when forward, else below (left of) it.
void LabelAtEnd(Renderer& r, const Frame& f, const std::string& label, Pixels end, Pixels mid,
                bool forward, const Style& style) {
  const Box size = Draw::MeasureText(r, label, style);
  if (f.horizontal) {
    const Pixels left =
        forward ? end + kValueLabelGap : end - (Pixels{kValueLabelGap} + size.Width());
    Draw::Text(r, label, left.Value(), (mid + Pixels{size.Height()}.Half()).Value(), style);
    return;
  }
  const Pixels baseline =
      forward ? end - kValueLabelGap : end + (Pixels{kValueLabelGap} + size.Height());
  Draw::Text(r, label, (mid - Pixels{size.Width()}.Half()).Value(), baseline.Value(), style);
}

// "bar series <s>", with the series' name when it has one.
std::string SeriesLabel(const BarSeries& series, std::size_t s) {
  return series.Name.empty() ? absl::StrFormat("bar series %d", s)
                             : absl::StrFormat("bar series %d (%s)", s, series.Name);
}

void CheckList(const std::vector<double>& list, const std::string& series, std::size_t n,
               const char* what, bool errors) {
  if (errors && list.empty()) return;
  if (list.size() != n) {
    throw Error(absl::StrFormat("%s has %d %s for %d categories", series, list.size(), what, n));
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!errors && !std::isfinite(list[i])) {
      throw Error(absl::StrFormat("%s value %d is not a finite number", series, i));
    }
    if (errors && !(std::isfinite(list[i]) && list[i] >= 0)) {
      throw Error(absl::StrFormat("%s error %d must be a finite, non-negative number", series, i));
    }
  }
}

// A legend row for a bar series: its name and style, nothing drawn in the chart itself.
class BarLegendEntry final : public Series {
 public:
  BarLegendEntry(std::string name, Style style) : name_(std::move(name)), style_(std::move(style)) {
    // A bar's style is used whether or not it is shown, so its row is listed either way.
    if (!style_.IsZero()) style_.Show = true;
  }
  [[nodiscard]] std::string GetName() const override { return name_; }
  [[nodiscard]] Style GetStyle() const override { return style_; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxisPrimary; }
  void Render(Renderer& /*r*/, const Box& /*canvasBox*/, const Range& /*xrange*/,
              const Range& /*yrange*/, const Style& /*defaults*/) const override {}
  [[nodiscard]] std::optional<Error> Validate() const override { return std::nullopt; }

 private:
  std::string name_;
  Style style_;
};

}  // namespace

void ValidateBarSeries(const BarChart& c) {
  if (!c.Bars.empty()) {
    throw Error("a chart of bar series takes its categories from Categories, not Bars");
  }
  if (c.Categories.empty()) throw Error("please provide at least one category");
  if (c.Series.empty()) throw Error("please provide at least one bar series for the categories");
  const std::size_t n = c.Categories.size();
  for (std::size_t s = 0; s < c.Series.size(); ++s) {
    const BarSeries& series = c.Series[s];
    const std::string label = SeriesLabel(series, s);
    CheckList(series.Values, label, n, "values", false);
    CheckList(series.Errors, label, n, "errors", true);
    CheckList(series.ErrorsLow, label, n, "low errors", true);
    CheckList(series.ErrorsHigh, label, n, "high errors", true);
  }
}

BarChart AsOneSeries(const BarChart& c) {
  BarChart series = c;
  series.Bars.clear();
  BarSeries& only = series.Series.emplace_back();
  for (const Value& bar : c.Bars) {
    series.Categories.push_back(bar.Label);
    only.Values.push_back(bar.Value);
  }
  return series;
}

BarChart WithCategoryBars(const BarChart& c) {
  BarChart laidOut = c;
  laidOut.Bars.clear();
  laidOut.Bars.reserve(c.Categories.size());
  for (const std::string& label : c.Categories)
    laidOut.Bars.push_back({.Label = label});
  return laidOut;
}

std::pair<double, double> BarSeriesExtent(const std::vector<BarSeries>& series, bool stacked) {
  double lo = 0;
  double hi = 0;
  ForEachPart(series, stacked, [&](std::size_t s, std::size_t i, const Part& p) {
    const auto [below, above] = ErrorsAt(series[s], i);
    lo = std::min({lo, p.Base, p.End - below});
    hi = std::max({hi, p.Base, p.End + above});
  });
  return {lo, hi};
}

void DrawBarSeries(const RenderContext& context, const BarChartSettings& s,
                   const BarChartLayout& layout, const BarChart& c) {
  Renderer& r = context.R;
  const Frame f{layout, c.Horizontal};
  std::vector<Style> styles;
  styles.reserve(c.Series.size());
  for (std::size_t k = 0; k < c.Series.size(); ++k) {
    styles.push_back(
        c.Series[k].Style.InheritFrom(BarChartBarDefaults(context.Palette, PaletteIndex(k))));
  }
  ForEachPart(c.Series, c.Stacked, [&](std::size_t k, std::size_t i, const Part& p) {
    if (p.End == p.Base) return;
    const auto [s0, s1] = Span(c, f, k, i);
    Draw::Box(r, f.BarBox(f.ClampedAlong(p.Base), f.ClampedAlong(p.End), s0, s1), styles[k]);
  });

  const Style errorStyle{.StrokeWidth = kErrorBarStrokeWidth,
                         .StrokeColor = context.Palette.AxisStrokeColor()};
  ForEachPart(c.Series, c.Stacked, [&](std::size_t k, std::size_t i, const Part& p) {
    const auto [below, above] = ErrorsAt(c.Series[k], i);
    if (below == 0 && above == 0) return;
    const auto [s0, s1] = Span(c, f, k, i);
    const Pixels mid = s0 + Pixels{(s1 - s0).Value() / 2};
    const Pixels cap{(s1 - s0).Value() / 4};
    const Pixels a0 = f.Along(p.End - below);
    const Pixels a1 = f.Along(p.End + above);
    errorStyle.WriteToRenderer(r);
    f.Line(r, a0, mid, a1, mid);
    f.Line(r, a0, mid - cap, a0, mid + cap);
    f.Line(r, a1, mid - cap, a1, mid + cap);
    r.ResetStyle();
  });

  if (!c.ValueLabels.Show) return;
  const Style labelStyle = LabelStyle(context, c);
  const ValueFormatter format = BarChartFormatter(s);
  ForEachPart(c.Series, c.Stacked, [&](std::size_t k, std::size_t i, const Part& p) {
    const double v = p.End - p.Base;
    if (c.Stacked && v == 0) return;
    const std::string label = format(v);
    const auto [s0, s1] = Span(c, f, k, i);
    const Pixels mid = s0 + Pixels{(s1 - s0).Value() / 2};
    if (!c.Stacked) {
      // Beyond the error bar, when there is one, so that its cap does not cross the text.
      const auto [below, above] = ErrorsAt(c.Series[k], i);
      LabelAtEnd(r, f, label, f.Along(v >= 0 ? p.End + above : p.End - below), mid, v >= 0,
                 labelStyle);
      return;
    }
    // Centred in its part, with a gap to each end, when the part is long enough to hold it; in
    // black or white by the part's fill unless the labels have a colour of their own.
    Style inPart = labelStyle;
    if (c.ValueLabels.FontColor.IsZero()) inPart.FontColor = LabelColorOn(styles[k].FillColor);
    const Box size = Draw::MeasureText(r, label, inPart);
    const Pixels a0 = f.Along(p.Base);
    const Pixels a1 = f.Along(p.End);
    const Pixels room = std::max(a1 - a0, a0 - a1);
    const Pixels centre = std::min(a0, a1) + room.Half();
    if (room < Pixels{f.horizontal ? size.Width() : size.Height()} + 2 * kValueLabelGap) return;
    const Pixels halfWidth = Pixels{size.Width()}.Half();
    const Pixels halfHeight = Pixels{size.Height()}.Half();
    if (f.horizontal) {
      Draw::Text(r, label, (centre - halfWidth).Value(), (mid + halfHeight).Value(), inPart);
    } else {
      Draw::Text(r, label, (mid - halfWidth).Value(), (centre + halfHeight).Value(), inPart);
    }
  });
}

void DrawBarValueLabels(const RenderContext& context, const BarChartSettings& s,
                        const BarChartLayout& layout, const BarChart& c) {
  if (!c.ValueLabels.Show) return;
  const Style labelStyle = LabelStyle(context, c);
  const ValueFormatter format = BarChartFormatter(s);
  const Frame f{layout, false};
  const Pixels halfWidth = Pixels{layout.Bars.Width}.Half();
  // Bars that do not grow from zero all grow up from the canvas' bottom.
  const bool fromZero = BarsFromZero(s);
  for (std::size_t i = 0; i < c.Bars.size(); ++i) {
    const double v = c.Bars[i].Value;
    LabelAtEnd(context.R, f, format(v), f.Along(v), f.Start(i) + halfWidth, !fromZero || v >= 0,
               labelStyle);
  }
}

std::vector<std::shared_ptr<Series>> BarLegendSeries(const BarChart& c) {
  std::vector<std::shared_ptr<Series>> entries;
  entries.reserve(c.Series.size());
  for (const BarSeries& s : c.Series) {
    entries.push_back(std::make_shared<BarLegendEntry>(s.Name, s.Style));
  }
  return entries;
}

}  // namespace tickmark::internal
