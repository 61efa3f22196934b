/*
 * Draws boxes, text, line series and annotation callouts through a Renderer. Positions are worked
 * out as Pixels and narrowed to int as they are handed to the renderer. The box, text and
 * annotation functions write the style they need, measure or draw, and then reset it; measuring
 * comes after writing because text size depends on the font set. LineSeries maps data through
 * PointMapper and traces one path for the fill and another for the stroke, then draws its dots.
 * MeasureAnnotation and Annotation share their metrics, so the measured box fits the drawn
 * callout.
 */
#include "tickmark/series/draw.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/internal/point_reduction.hpp"
#include "tickmark/text/text.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::Draw {
namespace {

using internal::ColumnReducer;
using internal::PixelPoint;
using internal::Pixels;
using internal::ShouldReducePoints;

void MoveTo(Renderer& r, Pixels x, Pixels y) {
  r.MoveTo(x.ToInt(), y.ToInt());
}
void LineTo(Renderer& r, Pixels x, Pixels y) {
  r.LineTo(x.ToInt(), y.ToInt());
}
void LineTo(Renderer& r, PixelPoint p) {
  LineTo(r, Pixels{p.X}, Pixels{p.Y});
}

// The pixel of a data point: ranges measure up from the canvas bottom, rows grow down.
struct PointMapper {
  // The origin is 64-bit, so adding a translated offset to it is not done in int.
  std::int64_t left;
  std::int64_t bottom;
  const Range& xrange;
  const Range& yrange;

  [[nodiscard]] Pixels X(double x) const { return Pixels{left} + xrange.Translate(x); }
  [[nodiscard]] Pixels Y(double y) const { return Pixels{bottom} - yrange.Translate(y); }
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
    // The last batch may be shorter: 600 points from 0 are read as 256, 256 and 88.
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
  // The caller has already moved to point 0, so the lines start at point 1.
  if (!reduce) {
    ForEachPixel(m, vs, 1, [&](PixelPoint p) { LineTo(r, p); });
    return;
  }
  ColumnReducer reducer;
  bool first = true;
  // The first point the reducer keeps is dropped, as the caller's MoveTo already stands there.
  const auto emit = [&](PixelPoint p) {
    if (!first) LineTo(r, p);
    first = false;
  };
  ForEachPixel(m, vs, 0, [&](PixelPoint p) { reducer.Add(p, emit); });
  // Points the reducer still holds after the last Add come out here; without this the line could
  // end early.
  reducer.Flush(emit);
}

// The measurements an annotation callout is built from.
struct AnnotationMetrics {
  Pixels textWidth;
  Pixels halfTextHeight;
  // Top, left, right and bottom padding, with DefaultAnnotationPadding as the fallback.
  Pixels pt, pl, pr, pb;
};

// The text options must already be written to r, since the label is measured with the font set
// there; both callers do so first.
AnnotationMetrics MeasureAnnotationText(Renderer& r, const Style& style, std::string_view label) {
  const tickmark::Box tb = r.MeasureText(label);
  const tickmark::Box& padding = style.Padding;
  return {Pixels{tb.Width()},
          Pixels{tb.Height()}.Half(),
          Pixels{padding.GetTop(DefaultAnnotationPadding.Top)},
          Pixels{padding.GetLeft(DefaultAnnotationPadding.Left)},
          Pixels{padding.GetRight(DefaultAnnotationPadding.Right)},
          Pixels{padding.GetBottom(DefaultAnnotationPadding.Bottom)}};
}

// The gap between an annotation's anchor and its box, bridged by the tag's point.
constexpr Pixels kAnnotationPoint{10};

}  // namespace

void Box(Renderer& r, const tickmark::Box& b, const Style& s) {
  s.GetFillAndStrokeOptions().WriteToRenderer(r);
  const Pixels top{b.Top};
  const Pixels left{b.Left};
  const Pixels right{b.Right};
  const Pixels bottom{b.Bottom};
  MoveTo(r, left, top);
  LineTo(r, right, top);
  LineTo(r, right, bottom);
  LineTo(r, left, bottom);
  LineTo(r, left, top);
  r.FillStroke();
  r.ResetStyle();
}

void Text(Renderer& r, std::string_view text, std::int64_t x, std::int64_t y, const Style& style) {
  style.GetTextOptions().WriteToRenderer(r);
  // Text reaches the renderer as valid UTF-8, as the wrapping routines and the back-ends read it.
  r.Text(util::SanitizeUtf8(text), Pixels{x}.ToInt(), Pixels{y}.ToInt());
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
  // Wrapping measures through r, so it must follow the writing of the text options.
  const std::vector<std::string> lines = tickmark::Text::WrapFit(r, text, box.Width(), style);
  const tickmark::Box linesBox = tickmark::Text::MeasureLines(r, lines, style);

  Pixels y{box.Top};
  switch (style.GetTextVerticalAlign()) {
    case TextVerticalAlignBaseline:
    case TextVerticalAlignBottom:
      y -= linesBox.Height();
      break;
    case TextVerticalAlignMiddle:
      y += (Pixels{box.Height()} - linesBox.Height()).Half();
      break;
    case TextVerticalAlignBoxBottom:
      y = Pixels{box.Bottom} - linesBox.Height();
      break;
    default:
      break;
  }

  const Pixels spacing{style.GetTextLineSpacing()};
  for (const auto& line : lines) {
    const tickmark::Box lineBox = r.MeasureText(line);
    Pixels tx{box.Left};
    switch (style.GetTextHorizontalAlign()) {
      case TextHorizontalAlignCenter:
        tx += (Pixels{box.Width()} - lineBox.Width()).Half();
        break;
      case TextHorizontalAlignRight:
        tx = Pixels{box.Right} - lineBox.Width();
        break;
      default:
        break;
    }
    // A rotated line hangs from the top of its slot.
    const Pixels ty = style.TextRotationDegrees == 0 ? y + lineBox.Height() : y;
    r.Text(util::SanitizeUtf8(line), tx.ToInt(), ty.ToInt());
    // The next slot starts below this line's own height plus the spacing: 12 and 5 move it down
    // 17.
    y += spacing + lineBox.Height();
  }
  r.ResetStyle();
}

// Fill, stroke and dots are drawn in that order, so the line covers the area's edge and the dots
// cover the line. Point reduction affects the two paths only; a dot is drawn for each point.
void LineSeries(Renderer& r, const tickmark::Box& canvasBox, const Range& xrange,
                const Range& yrange, const Style& style, const ValuesProvider& vs) {
  // Leaving here keeps GetValues(0) and the path's start from being asked of an empty series.
  if (vs.Len() <= 0) return;
  const PointMapper m{canvasBox.Left, canvasBox.Bottom, xrange, yrange};
  const auto [v0x, v0y] = vs.GetValues(0);
  const Pixels x0 = m.X(v0x);
  const Pixels y0 = m.Y(v0y);
  const bool reduce = !style.KeepAllPoints && ShouldReducePoints(vs.Len(), canvasBox.Width());

  // The area needs both a visible stroke and a fill; a fill alone draws nothing.
  if (style.ShouldDrawStroke() && style.ShouldDrawFill()) {
    style.GetFillOptions().WriteDrawingOptionsToRenderer(r);
    MoveTo(r, x0, y0);
    TraceFollowingPoints(r, m, vs, reduce);
    // Down to the row of 0, but never below the canvas bottom.
    const Pixels base = std::min(Pixels{m.bottom}, m.Y(0));
    // The smaller row is the higher one: with bottom 100, a zero 20 pixels up gives base 80, while
    // a zero below the range maps past 100 and gives 100.
    const int n = vs.Len();
    const Pixels lastX = n > 1 ? m.X(vs.GetValues(n - 1).first) : x0;
    // Down to the base, back under the first point and up to it, which closes the area.
    LineTo(r, lastX, base);
    LineTo(r, x0, base);
    LineTo(r, x0, y0);
    r.Fill();
  }

  if (style.ShouldDrawStroke()) {
    style.GetStrokeOptions().WriteDrawingOptionsToRenderer(r);
    // The points are traced again without the base edges, so the stroke follows the data and does
    // not outline the area.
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
      // Both colours are set for each dot, so its rim matches its inside and nothing carries over
      // from the previous dot.
      if (style.DotColorProvider) {
        const Color c = style.DotColorProvider(xrange, yrange, i, vx, vy);
        r.SetFillColor(c);
        r.SetStrokeColor(c);
      }
      r.Circle(width, m.X(vx).ToInt(), m.Y(vy).ToInt());
      r.FillStroke();
    }
  }
}

// The box starts at the anchor and includes the tag's point and the stroke width on the right. For
// anchor (100, 50), text 30 by 12, padding 5 all round and stroke 1, it spans columns 100 to 151
// and rows 39 to 61.
tickmark::Box MeasureAnnotation(Renderer& r, const tickmark::Box& /*canvasBox*/, const Style& style,
                                std::int64_t lx, std::int64_t ly, std::string_view label) {
  style.WriteToRenderer(r);
  const AnnotationMetrics a = MeasureAnnotationText(r, style, label);
  const Pixels strokeWidth{util::TruncInt64(style.GetStrokeWidth())};
  r.ResetStyle();
  const Pixels x{lx};
  const Pixels y{ly};
  return tickmark::Box{(y - (a.pt + a.halfTextHeight)).Value(), lx,
                       (x + a.pl + a.pr + a.textWidth + kAnnotationPoint + strokeWidth).Value(),
                       (y + (a.pb + a.halfTextHeight)).Value()};
}

void Annotation(Renderer& r, const tickmark::Box& /*canvasBox*/, const Style& style,
                std::int64_t lx, std::int64_t ly, std::string_view label) {
  // Kept for two uses: the label is measured with these options, then the outline's options are
  // written, so the text needs them again.
  const Style textOptions = style.GetTextOptions();
  textOptions.WriteToRenderer(r);
  const AnnotationMetrics a = MeasureAnnotationText(r, style, label);

  style.GetFillAndStrokeOptions().WriteToRenderer(r);
  const Pixels x{lx};
  const Pixels y{ly};
  const Pixels left = x + kAnnotationPoint;
  const Pixels right = left + a.pl + a.pr + a.textWidth;
  const Pixels top = y - (a.pt + a.halfTextHeight);
  const Pixels bottom = y + (a.pb + a.halfTextHeight);
  // The path starts at the anchor, the tag's tip, and runs clockwise round the body. With the same
  // numbers as in MeasureAnnotation the body spans columns 110 to 150.
  MoveTo(r, x, y);
  LineTo(r, left, top);
  LineTo(r, right, top);
  LineTo(r, right, bottom);
  LineTo(r, left, bottom);
  LineTo(r, x, y);
  r.Close();
  r.FillStroke();

  textOptions.WriteToRenderer(r);
  // The label starts after the tip's gap and left padding, and half its height below the anchor
  // row, which centres it vertically on the anchor.
  r.Text(util::SanitizeUtf8(label), (x + a.pl + kAnnotationPoint).ToInt(),
         (y + a.halfTextHeight).ToInt());
  r.ResetStyle();
}

}  // namespace tickmark::Draw
