/*
 * Supplies a band's edges point by point to the shared bounded-series drawing, passing itself as
 * the source of values. Validate reports vectors of different lengths, while Len and
 * GetBoundedValues stay within the shortest one, so reading an unvalidated series does not
 * overrun.
 */
#include "tickmark/series/band_series.hpp"

#include <algorithm>

#include "tickmark/series/draw_bounded_series.hpp"
#include "tickmark/series/internal/series_fill.hpp"

namespace tickmark {

void BandSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
                        const tickmark::Style& defaults) const {
  Draw::BoundedSeries(r, canvasBox, xrange, yrange,
                      internal::WithTranslucentFill(Style.InheritFrom(defaults)), *this);
  r.ResetStyle();
}

std::optional<Error> BandSeries::Validate() const {
  if (XValues.empty()) return Error("band series must have xvalues set");
  if (LowerValues.size() != XValues.size() || UpperValues.size() != XValues.size()) {
    return Error("band series needs as many lower and upper values as x values");
  }
  return std::nullopt;
}

int BandSeries::Len() const {
  // Five x values with four lower and three upper values give a length of 3.
  return internal::PairedLen(XValues.size(), std::min(LowerValues.size(), UpperValues.size()));
}

std::tuple<double, double, double> BandSeries::GetBoundedValues(int index) const {
  if (index < 0 || index >= Len()) return {0, 0, 0};
  const auto i = static_cast<std::size_t>(index);
  // Upper goes before lower, the reverse of the field order; swapping them would flip the band's
  // edges.
  return {XValues[i], UpperValues[i], LowerValues[i]};
}

}  // namespace tickmark
