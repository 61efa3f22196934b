/*
 * Presents another series as bars from zero, passing reads on to InnerSeries and drawing on to
 * Draw::HistogramSeries. Len is 0 without an inner series, so the index checks also keep a null
 * pointer from being followed.
 */
#include "tickmark/series/histogram_series.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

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
  if (index < 0 || index >= Len()) return {0, 0};
  return InnerSeries->GetValues(index);
}

std::tuple<double, double, double> HistogramSeries::GetBoundedValues(int index) const {
  if (index < 0 || index >= Len()) return {0, 0, 0};
  const auto [x, y] = InnerSeries->GetValues(index);
  // The larger bound comes first: 3 gives (x, 3, 0) and -3 gives (x, 0, -3).
  if (y > 0) return {x, y, 0};
  return {x, 0, y};
}

std::optional<std::pair<double, double>> HistogramSeries::GetXExtent() const {
  const int n = Len();
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  for (int i = 0; i < n; ++i) {
    const double x = InnerSeries->GetValues(i).first;
    if (!std::isfinite(x)) continue;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  // Also fails when no x is finite or all are equal, so n is at least 2 in the division below.
  if (!(lo < hi)) return std::nullopt;
  // Half the mean spacing: x values 0, 1, 2 give 0.5 and an extent of -0.5 to 2.5.
  const double half = (hi - lo) / (n - 1) / 2;
  const std::pair<double, double> extent{lo - half, hi + half};
  if (!std::isfinite(extent.first) || !std::isfinite(extent.second)) return std::nullopt;
  return extent;
}

}  // namespace tickmark
