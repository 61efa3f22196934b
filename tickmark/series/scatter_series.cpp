/*
 * Draws a series of points as markers and supplies the same points, formatters and colour scale to
 * its callers. Render settles colours, edge and scales once, then reads points in batches,
 * translates them to pixels and hands each finite one to a single painter. Size and colour values
 * are looked up by the point's index in the whole series, so their arrays must match the points in
 * length; Validate checks this, while Render does not.
 */
#include "tickmark/series/scatter_series.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "absl/strings/str_format.h"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/internal/marker_painter.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/math.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

constexpr double kDefaultMarkerSize = 6;
constexpr double kDefaultMinSize = 4;
constexpr double kDefaultMaxSize = 24;
// Points are translated and drawn this many at a time, so memory stays bounded for any count.
constexpr int kBatch = 4096;

// The size of each value under a resolved area scale.
struct AreaScale {
  double MinArea = 0, MaxArea = 0, Min = 0, Max = 0;

  // Interpolates areas and returns the square root, so sizes do not grow linearly. With sizes 4 to
  // 24 the areas run from 16 to 576; a value halfway gives 296, a size of about 17.2 rather than
  // 14. Values outside the limits are clamped, and a non-finite value gives NaN.
  [[nodiscard]] double SizeOf(double v) const noexcept {
    if (!std::isfinite(v)) return std::numeric_limits<double>::quiet_NaN();
    // Equal limits would divide by zero, so every finite value gets the middle area.
    const double t = Max == Min ? 0.5 : std::clamp((v - Min) / (Max - Min), 0.0, 1.0);
    return std::sqrt(MinArea + t * (MaxArea - MinArea));
  }
};

AreaScale ResolveAreaScale(const SizeScale& s, std::span<const double> values) {
  const double lo = s.MinSize > 0 ? s.MinSize : kDefaultMinSize;
  const double hi = s.MaxSize > 0 ? s.MaxSize : kDefaultMaxSize;
  AreaScale a{.MinArea = lo * lo, .MaxArea = hi * hi, .Min = s.Min, .Max = s.Max};
  if (s.Min == 0 && s.Max == 0) {
    a.Min = std::numeric_limits<double>::infinity();
    a.Max = -a.Min;
    for (const double v : values) {
      if (!std::isfinite(v)) continue;
      a.Min = std::min(a.Min, v);
      a.Max = std::max(a.Max, v);
    }
    // Without a finite value the limits are still infinite and reversed; 0 and 0 replace them.
    if (a.Min > a.Max) a.Min = a.Max = 0;
  }
  return a;
}

Color WithOpacity(Color c, double opacity) {
  if (opacity >= 1) return c;
  // Adding 0.5 before truncation rounds to nearest: alpha 255 at opacity 0.5 becomes 128.
  c.A = static_cast<std::uint8_t>(util::TruncInt(c.A * opacity + 0.5));
  return c;
}

Error Mismatch(const char* what, std::size_t points, std::size_t values) {
  // The shorter length is the first index lacking a partner: 5 points with 3 sizes report index 3.
  return Error(
      absl::StrFormat("scatter series has %d points and %d %s values", points, values, what),
      ErrorLocation{.ValueIndex = util::TruncInt(static_cast<double>(std::min(points, values)))});
}

}  // namespace

void ScatterSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                           const Range& yrange, const tickmark::Style& defaults) const {
  const int n = Len();
  if (n == 0) return;
  const tickmark::Style merged = Style.InheritFrom(defaults);
  // Values outside 0 to 1, and NaN, also end up opaque.
  const double opacity = Opacity > 0 && Opacity < 1 ? Opacity : 1;
  // Only the series' own fill is consulted; a fill present in the defaults is ignored in favour of
  // the merged stroke colour.
  const Color baseFill = Style.FillColor.IsZero() ? merged.GetStrokeColor() : Style.FillColor;
  const bool edged = Hollow || Style.StrokeWidth > 0;
  const double edgeWidth = edged ? (Style.StrokeWidth > 0 ? Style.StrokeWidth : 1) : 0;
  const Color edgeColor = Style.StrokeColor;  // zero: the fill's colour
  const bool byColor = !ColorValues.empty();
  const bool bySize = !SizeValues.empty();
  // Resolved over all colour values before the loop, so every batch shares the same limits.
  const tickmark::ColorScale scale =
      byColor ? ColorScale.Resolved(ColorValues, DefaultColorMap()) : tickmark::ColorScale{};
  const AreaScale area = bySize ? ResolveAreaScale(SizeScale, SizeValues) : AreaScale{};
  const double fixedSize = MarkerSize > 0 ? MarkerSize : kDefaultMarkerSize;

  internal::MarkerPainter painter(r, Marker, edgeWidth);
  const internal::Pixels left{canvasBox.Left};
  const internal::Pixels bottom{canvasBox.Bottom};
  std::array<double, kBatch> xs{}, ys{};
  std::array<int, kBatch> px{}, py{};
  for (int start = 0; start < n; start += kBatch) {
    const int count = std::min(kBatch, n - start);
    const auto k = static_cast<std::size_t>(count);
    GetValuesBatch(start, std::span(xs).first(k), std::span(ys).first(k));
    xrange.TranslateBatch(std::span(xs).first(k), std::span(px).first(k));
    yrange.TranslateBatch(std::span(ys).first(k), std::span(py).first(k));
    for (std::size_t j = 0; j < k; ++j) {
      if (!std::isfinite(xs[j]) || !std::isfinite(ys[j])) continue;
      // j restarts at 0 in each batch, whereas the size and colour arrays cover the whole series:
      // j = 4 in the second batch is point 4100.
      const auto i = static_cast<std::size_t>(start) + j;
      const double size = bySize ? area.SizeOf(SizeValues[i]) : fixedSize;
      const Color c = byColor ? scale.ColorOf(ColorValues[i]) : baseFill;
      const Color fill = WithOpacity(c, opacity);
      // Starts from c, not fill, so opacity is applied only once to an edge that borrows the
      // fill's colour.
      const Color edge = WithOpacity(edgeColor.IsZero() ? c : edgeColor, opacity);
      const int x = (left + px[j]).ToInt();
      // Subtracted because pixel rows grow downwards while y values grow upwards.
      const int y = (bottom - py[j]).ToInt();
      painter.Paint(x, y, size, Hollow ? Color{} : fill, edge);
    }
  }
  r.ResetStyle();
}

std::optional<Error> ScatterSeries::Validate() const {
  if (XValues.empty() && XTimes.empty()) return Error("scatter series must have xvalues set");
  if (!XValues.empty() && !XTimes.empty()) {
    return Error("scatter series has both xvalues and xtimes");
  }
  if (YValues.empty()) return Error("scatter series must have yvalues set");
  // Relies on the checks above: exactly one of the two x arrays is filled by now.
  const std::size_t xs = XValues.empty() ? XTimes.size() : XValues.size();
  if (xs != YValues.size()) {
    return Error(
        absl::StrFormat("scatter series has %d x values and %d y values", xs, YValues.size()),
        ErrorLocation{.ValueIndex =
                          util::TruncInt(static_cast<double>(std::min(xs, YValues.size())))});
  }
  if (!SizeValues.empty() && SizeValues.size() != xs)
    return Mismatch("size", xs, SizeValues.size());
  if (!ColorValues.empty() && ColorValues.size() != xs) {
    return Mismatch("color", xs, ColorValues.size());
  }
  // Comes last, once the colour values are known to match the points in number.
  if (!ColorValues.empty()) return ColorScale.Check(ColorValues, "color value");
  return std::nullopt;
}

int ScatterSeries::Len() const {
  return internal::PairedLen(XValues.empty() ? XTimes.size() : XValues.size(), YValues.size());
}

std::pair<double, double> ScatterSeries::GetValues(int index) const {
  if (index < 0 || index >= Len()) return {0, 0};
  const auto i = static_cast<std::size_t>(index);
  return {XValues.empty() ? util::ToFloat64(XTimes[i]) : XValues[i], YValues[i]};
}

void ScatterSeries::GetValuesBatch(int start, std::span<double> xs, std::span<double> ys) const {
  // Chooses the x source once per batch instead of once per point, as GetValues does.
  if (XValues.empty()) {
    internal::CopyPairedValues(XTimes, YValues, start, xs, ys,
                               [](const Time& t) { return util::ToFloat64(t); });
    return;
  }
  internal::CopyPairedValues(XValues, YValues, start, xs, ys, [](double x) { return x; });
}

std::pair<ValueFormatter, ValueFormatter> ScatterSeries::GetValueFormatters() const {
  ValueFormatter x = XValueFormatter;
  // Time labels are only a fallback; a formatter set by the caller wins even with XTimes.
  if (!x && XValues.empty() && !XTimes.empty()) x = TimeValueFormatter;
  return {internal::OrFloatFormatter(x), internal::OrFloatFormatter(YValueFormatter)};
}

std::optional<tickmark::ColorScale> ScatterSeries::GetColorScale() const {
  if (ColorValues.empty()) return std::nullopt;
  // Resolves with the same arguments as Render, so a colour bar built from it agrees with the
  // markers.
  return ColorScale.Resolved(ColorValues, DefaultColorMap());
}

}  // namespace tickmark
