#pragma once
// Text callouts pinned to data points.
//
//   auto notes = tickmark::Make<tickmark::AnnotationSeries>({.Annotations = {
//       {.Label = "peak", .XValue = 3, .YValue = 9.5}}});
//   chart.Series.push_back(notes);
//
// Each callout is a small box holding its label with a pointed left side whose tip sits on the
// point. The series offers no values, so it never influences the ranges; the chart shrinks its
// canvas so that every callout of a visible annotation series fits inside the chart.

#include <string>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"

namespace tickmark {

// One labelled point.
struct Value2 {
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};  // per-annotation style; unset fields come from the series
  // The text drawn in the annotation box.
  std::string Label{};
  double XValue = 0;  // anchor, in data units
  // The data y the label is placed at.
  double YValue = 0;
};

// The fields of an AnnotationSeries, in order.
struct AnnotationSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The labelled points, drawn in order.
  std::vector<Value2> Annotations{};
};

// A series of annotation callouts. It acts only when visible (Style entirely unset, or Show set).
// Styles cascade: each annotation's own style, then the series style, then the built-in
// annotation style (font size 10, DefaultTextColor text, DefaultAnnotationFillColor fill,
// DefaultAnnotationPadding, and the chart defaults' font, stroke colour and stroke width).
class AnnotationSeries : public AnnotationSeriesFields, public Series {
 public:
  // The record of fields this class extends.
  using Fields = AnnotationSeriesFields;

  AnnotationSeries() = default;
  // A series with the given fields.
  explicit AnnotationSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Draws every callout in list order (later ones over earlier ones) when visible.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "annotation series requires annotations to be set and not empty" when Annotations is empty.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // The box covering every callout, not marked set. Invisible or without annotations: top and left
  // 2147483647, right and bottom 0, a box that grows nothing it is merged into.
  [[nodiscard]] Box Measure(Renderer& r, const Box& canvasBox, const Range& xrange,
                            const Range& yrange, const tickmark::Style& defaults) const;

 private:
  [[nodiscard]] bool IsVisible() const noexcept { return Style.IsZero() || Style.Show; }
  // The series style over the built-in annotation style.
  [[nodiscard]] tickmark::Style SeriesStyle(const tickmark::Style& defaults) const;
};

}  // namespace tickmark
