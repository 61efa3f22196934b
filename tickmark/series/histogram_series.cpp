/*
 * Presents another series as bars by forwarding its values and splitting each into an upper and a
 * lower bound around zero, while the drawing itself goes to Draw::HistogramSeries, which reads
 * back through this object.
 */
#include "tickmark/series/histogram_series.hpp"

#include <algorithm>

#include "tickmark/series/draw_histogram_series.hpp"

namespace tickmark {

void HistogramSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                             const Range& yrange, const tickmark::Style& defaults) const {
  Draw::HistogramSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> HistogramSeries::Validate() const {
  if (!InnerSeries) return Error("histogram series requires InnerSeries to be set");
  return std::nullopt;
}

int HistogramSeries::Len() const {
  return InnerSeries ? std::max(InnerSeries->Len(), 0) : 0;
}

std::pair<double, double> HistogramSeries::GetValues(int index) const {
  // Len() is 0 without an inner series, so this check also guards the dereference below.
  if (index < 0 || index >= Len()) return {0, 0};
  return InnerSeries->GetValues(index);
}

std::tuple<double, double, double> HistogramSeries::GetBoundedValues(int index) const {
  if (index < 0 || index >= Len()) return {0, 0, 0};
  const auto [x, y] = InnerSeries->GetValues(index);
  if (y > 0) return {x, y, 0};
  return {x, 0, y};
}

}  // namespace tickmark
