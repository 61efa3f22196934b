/*
 * Draws and measures labelled callouts. Render and Measure both resolve the series style once,
 * turn each annotation into an anchor pixel and pass the same box, style, position and label to
 * the Draw helpers, so both work from the same geometry. Neither calls Validate.
 */
#include "tickmark/series/annotation_series.hpp"

#include <algorithm>

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/series/draw.hpp"

namespace tickmark {
namespace {

// Font size, fill and text colour are fixed here, so a chart default of FontSize 30 still gives 10
// unless the series or the annotation sets its own.
tickmark::Style AnnotationStyleDefaults(const tickmark::Style& defaults) {
  return tickmark::Style{
      .Padding = DefaultAnnotationPadding,
      .StrokeWidth = defaults.StrokeWidth,
      .StrokeColor = defaults.StrokeColor,
      .FillColor = DefaultAnnotationFillColor,
      .FontSize = 10,
      .FontColor = DefaultTextColor,
      .Font = defaults.Font,
  };
}

// The anchor pixel of an annotation.
std::pair<std::int64_t, std::int64_t> Anchor(const Box& canvasBox, const Range& xrange,
                                             const Range& yrange, const Value2& a) {
  // Pixel y grows downwards, so the translated y is taken off the bottom edge: with a bottom of
  // 105, an offset of 100 lands at y 5.
  return {canvasBox.Left + xrange.Translate(a.XValue),
          canvasBox.Bottom - yrange.Translate(a.YValue)};
}

}  // namespace

tickmark::Style AnnotationSeries::SeriesStyle(const tickmark::Style& defaults) const {
  return Style.InheritFrom(AnnotationStyleDefaults(defaults));
}

void AnnotationSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                              const Range& yrange, const tickmark::Style& defaults) const {
  if (!IsVisible()) return;
  const tickmark::Style seriesStyle = SeriesStyle(defaults);
  for (const auto& a : Annotations) {
    const auto [lx, ly] = Anchor(canvasBox, xrange, yrange, a);
    Draw::Annotation(r, canvasBox, a.Style.InheritFrom(seriesStyle), lx, ly, a.Label);
  }
}

std::optional<Error> AnnotationSeries::Validate() const {
  if (Annotations.empty())
    return Error("annotation series requires annotations to be set and not empty");
  return internal::ListTooLong(Annotations.size(), "annotations");
}

Box AnnotationSeries::Measure(Renderer& r, const Box& canvasBox, const Range& xrange,
                              const Range& yrange, const tickmark::Style& defaults) const {
  // Top and left start at the largest 32-bit int so that the first min replaces them; the same
  // values returned untouched mean that nothing was measured.
  Box box{2147483647, 2147483647, 0, 0};
  if (!IsVisible()) return box;
  const tickmark::Style seriesStyle = SeriesStyle(defaults);
  for (const auto& a : Annotations) {
    const auto [lx, ly] = Anchor(canvasBox, xrange, yrange, a);
    const Box ab =
        Draw::MeasureAnnotation(r, canvasBox, a.Style.InheritFrom(seriesStyle), lx, ly, a.Label);
    box.Top = std::min(box.Top, ab.Top);
    box.Left = std::min(box.Left, ab.Left);
    box.Right = std::max(box.Right, ab.Right);
    box.Bottom = std::max(box.Bottom, ab.Bottom);
  }
  return box;
}

}  // namespace tickmark
