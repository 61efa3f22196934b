#include "tickmark/series/draw.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/series/internal/point_reduction.hpp"
#include "tickmark/text/text.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/internal/math.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::Draw {
namespace {

using internal::ColumnReducer;
using internal::PixelPoint;
using internal::ShouldReducePoints;
using util::ClampInt;

void MoveTo(Renderer& r, std::int64_t x, std::int64_t y) {
  r.MoveTo(ClampInt(x), ClampInt(y));
}
void LineTo(Renderer& r, std::int64_t x, std::int64_t y) {
  r.LineTo(ClampInt(x), ClampInt(y));
}

// The pixel of a data point: ranges measure up from the canvas bottom, rows grow down.
struct PointMapper {
  std::int64_t left;
  std::int64_t bottom;
  const Range& xrange;
  const Range& yrange;

  [[nodiscard]] std::int64_t X(double x) const { return left + xrange.Translate(x); }
  [[nodiscard]] std::int64_t Y(double y) const { return bottom - yrange.Translate(y); }
};

// Calls f with the pixel of every point from start on, as PointMapper gives it. The values are
// read and translated in batches: a built-in series and range pay no call per point.
template <class F>
void ForEachPixel(const PointMapper& m, const ValuesProvider& vs, int start, F&& f) {
  constexpr int kBatch = 256;
  std::array<double, kBatch> xs{};
  std::array<double, kBatch> ys{};
  std::array<int, kBatch> px{};
  std::array<int, kBatch> py{};
  const int n = vs.Len();
  for (int b = start; b < n; b += kBatch) {
    const auto len = static_cast<std::size_t>(std::min(kBatch, n - b));
    vs.GetValuesBatch(b, {xs.data(), len}, {ys.data(), len});
    m.xrange.TranslateBatch({xs.data(), len}, {px.data(), len});
    m.yrange.TranslateBatch({ys.data(), len}, {py.data(), len});
    for (std::size_t i = 0; i < len; ++i)
      f(PixelPoint{m.left + px[i], m.bottom - py[i]});
  }
}

// LineTo every point after the first, or with reduce only the points ColumnReducer keeps (the
// first point, where the path starts, counts for the first column).
void TraceFollowingPoints(Renderer& r, const PointMapper& m, const ValuesProvider& vs,
                          bool reduce) {
  if (!reduce) {
    ForEachPixel(m, vs, 1, [&](PixelPoint p) { LineTo(r, p.X, p.Y); });
    return;
  }
  ColumnReducer reducer;
  bool first = true;
  const auto emit = [&](PixelPoint p) {
    if (!first) LineTo(r, p.X, p.Y);
    first = false;
  };
  ForEachPixel(m, vs, 0, [&](PixelPoint p) { reducer.Add(p, emit); });
  reducer.Flush(emit);
}

// The measurements an annotation callout is built from.
struct AnnotationMetrics {
  std::int64_t textWidth;
  std::int64_t halfTextHeight;
  std::int64_t pt, pl, pr, pb;
};

AnnotationMetrics MeasureAnnotationText(Renderer& r, const Style& style, std::string_view label) {
  const tickmark::Box tb = r.MeasureText(label);
  const tickmark::Box& padding = style.Padding;
  return {tb.Width(),
          tb.Height() >> 1,
          padding.GetTop(DefaultAnnotationPadding.Top),
          padding.GetLeft(DefaultAnnotationPadding.Left),
          padding.GetRight(DefaultAnnotationPadding.Right),
          padding.GetBottom(DefaultAnnotationPadding.Bottom)};
}

// The gap between an annotation's anchor and its box, bridged by the tag's point.
constexpr std::int64_t kAnnotationPoint = 10;

// Callout and text-box geometry adds caller boxes, paddings, stroke widths and text extents, all
// unbounded: it saturates instead of overflowing.
constexpr std::int64_t Add(std::int64_t a, std::int64_t b) noexcept {
  return util::Math::AddSaturating(a, b);
}
constexpr std::int64_t Sub(std::int64_t a, std::int64_t b) noexcept {
  return util::Math::SubSaturating(a, b);
}

}  // namespace

void Box(Renderer& r, const tickmark::Box& b, const Style& s) {
  s.GetFillAndStrokeOptions().WriteToRenderer(r);
  MoveTo(r, b.Left, b.Top);
  LineTo(r, b.Right, b.Top);
  LineTo(r, b.Right, b.Bottom);
  LineTo(r, b.Left, b.Bottom);
  LineTo(r, b.Left, b.Top);
  r.FillStroke();
  r.ResetStyle();
}

void Text(Renderer& r, std::string_view text, std::int64_t x, std::int64_t y, const Style& style) {
  style.GetTextOptions().WriteToRenderer(r);
  // Text reaches the renderer as valid UTF-8, as the wrapping routines and the back-ends read it.
  r.Text(util::SanitizeUtf8(text), ClampInt(x), ClampInt(y));
  r.ResetStyle();
}

tickmark::Box MeasureText(Renderer& r, std::string_view text, const Style& style) {
  style.GetTextOptions().WriteToRenderer(r);
  const tickmark::Box b = r.MeasureText(text);
  r.ResetStyle();
  return b;
}

void TextWithin(Renderer& r, std::string_view text, const tickmark::Box& box, const Style& style) {
  style.GetTextOptions().WriteToRenderer(r);
  const std::vector<std::string> lines = tickmark::Text::WrapFit(r, text, box.Width(), style);
  const tickmark::Box linesBox = tickmark::Text::MeasureLines(r, lines, style);

  std::int64_t y = box.Top;
  switch (style.GetTextVerticalAlign()) {
    case TextVerticalAlignBaseline:
    case TextVerticalAlignBottom:
      y = Sub(y, linesBox.Height());
      break;
    case TextVerticalAlignMiddle:
      y = Add(y, Sub(box.Height(), linesBox.Height()) >> 1);
      break;
    case TextVerticalAlignBoxBottom:
      y = Sub(box.Bottom, linesBox.Height());
      break;
    default:
      break;
  }

  const std::int64_t spacing = style.GetTextLineSpacing();
  for (const auto& line : lines) {
    const tickmark::Box lineBox = r.MeasureText(line);
    std::int64_t tx = box.Left;
    switch (style.GetTextHorizontalAlign()) {
      case TextHorizontalAlignCenter:
        tx = Add(box.Left, Sub(box.Width(), lineBox.Width()) >> 1);
        break;
      case TextHorizontalAlignRight:
        tx = Sub(box.Right, lineBox.Width());
        break;
      default:
        break;
    }
    // A rotated line hangs from the top of its slot.
    const std::int64_t ty = style.TextRotationDegrees == 0 ? Add(y, lineBox.Height()) : y;
    r.Text(util::SanitizeUtf8(line), ClampInt(tx), ClampInt(ty));
    y = Add(y, Add(lineBox.Height(), spacing));
  }
  r.ResetStyle();
}

void LineSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                const Range& yrange, const Style& style, const ValuesProvider& vs) {
  if (vs.Len() <= 0) return;
  const PointMapper m{canvasBox.Left, canvasBox.Bottom, xrange, yrange};
  const auto [v0x, v0y] = vs.GetValues(0);
  const std::int64_t x0 = m.X(v0x);
  const std::int64_t y0 = m.Y(v0y);
  const bool reduce = !style.KeepAllPoints && ShouldReducePoints(vs.Len(), canvasBox.Width());

  if (style.ShouldDrawStroke() && style.ShouldDrawFill()) {
    style.GetFillOptions().WriteDrawingOptionsToRenderer(r);
    MoveTo(r, x0, y0);
    TraceFollowingPoints(r, m, vs, reduce);
    // Down to the row of 0, but never below the canvas bottom.
    const std::int64_t base = std::min(m.bottom, m.Y(0));
    const int n = vs.Len();
    const std::int64_t lastX = n > 1 ? m.X(vs.GetValues(n - 1).first) : x0;
    LineTo(r, lastX, base);
    LineTo(r, x0, base);
    LineTo(r, x0, y0);
    r.Fill();
  }

  if (style.ShouldDrawStroke()) {
    style.GetStrokeOptions().WriteDrawingOptionsToRenderer(r);
    MoveTo(r, x0, y0);
    TraceFollowingPoints(r, m, vs, reduce);
    r.Stroke();
  }

  if (style.ShouldDrawDot()) {
    const double defaultDotWidth = style.GetDotWidth();
    style.GetDotOptions().WriteDrawingOptionsToRenderer(r);
    const int n = vs.Len();
    for (int i = 0; i < n; ++i) {
      const auto [vx, vy] = vs.GetValues(i);
      const double width = style.DotWidthProvider
                               ? style.DotWidthProvider(xrange, yrange, i, vx, vy)
                               : defaultDotWidth;
      if (style.DotColorProvider) {
        const Color c = style.DotColorProvider(xrange, yrange, i, vx, vy);
        r.SetFillColor(c);
        r.SetStrokeColor(c);
      }
      r.Circle(width, ClampInt(m.X(vx)), ClampInt(m.Y(vy)));
      r.FillStroke();
    }
  }
}

tickmark::Box MeasureAnnotation(Renderer& r, const tickmark::Box& /*canvasBox*/, const Style& style,
                                std::int64_t lx, std::int64_t ly, std::string_view label) {
  style.WriteToRenderer(r);
  const AnnotationMetrics a = MeasureAnnotationText(r, style, label);
  const std::int64_t strokeWidth = util::TruncInt64(style.GetStrokeWidth());
  r.ResetStyle();
  return tickmark::Box{
      Sub(ly, Add(a.pt, a.halfTextHeight)), lx,
      Add(Add(Add(Add(Add(lx, a.pl), a.pr), a.textWidth), kAnnotationPoint), strokeWidth),
      Add(ly, Add(a.pb, a.halfTextHeight))};
}

void Annotation(Renderer& r, const tickmark::Box& /*canvasBox*/, const Style& style,
                std::int64_t lx, std::int64_t ly, std::string_view label) {
  const Style textOptions = style.GetTextOptions();
  textOptions.WriteToRenderer(r);
  const AnnotationMetrics a = MeasureAnnotationText(r, style, label);

  style.GetFillAndStrokeOptions().WriteToRenderer(r);
  const std::int64_t left = Add(lx, kAnnotationPoint);
  const std::int64_t right = Add(Add(Add(left, a.pl), a.pr), a.textWidth);
  const std::int64_t top = Sub(ly, Add(a.pt, a.halfTextHeight));
  const std::int64_t bottom = Add(ly, Add(a.pb, a.halfTextHeight));
  MoveTo(r, lx, ly);
  LineTo(r, left, top);
  LineTo(r, right, top);
  LineTo(r, right, bottom);
  LineTo(r, left, bottom);
  LineTo(r, lx, ly);
  r.Close();
  r.FillStroke();

  textOptions.WriteToRenderer(r);
  r.Text(util::SanitizeUtf8(label), ClampInt(Add(Add(lx, a.pl), kAnnotationPoint)),
         ClampInt(Add(ly, a.halfTextHeight)));
  r.ResetStyle();
}

}  // namespace tickmark::Draw
