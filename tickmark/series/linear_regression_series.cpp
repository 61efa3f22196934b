/*
 * Fits a straight line by least squares to a window of another series and hands out points on it.
 * The window is worked out anew from the current fields whenever it is needed, while the
 * coefficients are computed by the first point read and cached in mutable members. Point reads go
 * through the shared window helpers, which check the index, trigger the fit and only then evaluate
 * it.
 */
#include "tickmark/series/linear_regression_series.hpp"

#include <cstddef>
#include <span>
#include <vector>

#include "tickmark/seq/array.hpp"
#include "tickmark/seq/seq.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/regression_window.hpp"

namespace tickmark {

void LinearRegressionSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                                    const Range& yrange, const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> LinearRegressionSeries::Validate() const {
  if (!InnerSeries) return Error("linear regression series requires InnerSeries to be set");
  return std::nullopt;
}

int LinearRegressionSeries::GetLimit() const {
  return internal::WindowOf(*this).Limit;
}
int LinearRegressionSeries::GetOffset() const {
  return internal::WindowOf(*this).Offset;
}
int LinearRegressionSeries::GetEndIndex() const {
  return internal::WindowOf(*this).End;
}
int LinearRegressionSeries::Len() const {
  return internal::WindowOf(*this).Len;
}

std::pair<double, double> LinearRegressionSeries::GetValues(int index) const {
  return internal::FittedPointAt(
      InnerSeries.get(), internal::WindowOf(*this), index, [this] { ensureCoefficients(); },
      [this](double x) { return fitted(x); });
}

std::pair<double, double> LinearRegressionSeries::GetLastValues() const {
  // End lies just past the fitted points: with Offset 2 and Limit 4 over 10 inner points this
  // reads inner index 6, while GetValues stops at 5.
  return internal::FittedPointAtEnd(
      InnerSeries.get(), internal::WindowOf(*this), [this] { ensureCoefficients(); },
      [this](double x) { return fitted(x); });
}

void LinearRegressionSeries::ensureCoefficients() const {
  // Without an inner series nothing is marked as computed, so a later read can still make the fit.
  if (computed_ || !InnerSeries) return;
  const internal::RegressionWindow w = internal::WindowOf(*this);
  const int count = w.FitCount();
  internal::FitPoints points = internal::ReadFitPoints(*InnerSeries, w);
  const std::vector<double>& ys = points.Y;
  // Only X is moved out; ys refers to Y, which stays intact for the loop below.
  seq::Array xarray(std::move(points.X));
  const seq::Seq xseq = seq::New(xarray);
  avgx_ = xseq.Average();
  stddevx_ = xseq.StdDev();

  // Sums over normalised x; a zero deviation (fewer than two distinct x) makes them NaN.
  double sumx = 0, sumy = 0, sumxy = 0, sumxx = 0;
  const std::span<const double> xv = xarray.Values();
  for (std::size_t i = 0; i < xv.size(); ++i) {
    const double xn = (xv[i] - avgx_) / stddevx_;
    sumx += xn;
    sumy += ys[i];
    sumxy += xn * ys[i];
    sumxx += xn * xn;
  }
  // Fitting x 1, 2, 3 to y 2, 4, 6 gives sums of about 0, 12, 4.899 and 3, so m is 1.633 and b is
  // 4; at x 3 the line yields 6 again.
  const double p = count;
  m_ = (p * sumxy - sumx * sumy) / (p * sumxx - sumx * sumx);
  b_ = sumy / p - m_ * sumx / p;
  computed_ = true;
}

}  // namespace tickmark
