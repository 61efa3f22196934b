/*
 * Fits a polynomial of the chosen degree to a window of another series and hands out points on the
 * curve. The first point read makes the fit and caches the coefficients; later reads only evaluate
 * them. A degree above the supported maximum is returned as an error by Validate but thrown by a
 * read, whereas a fit with too few points yields NaN values.
 */
#include "tickmark/series/polynomial_regression_series.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "tickmark/matrix/poly.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/regression_window.hpp"

namespace tickmark {

void PolynomialRegressionSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                                        const Range& yrange,
                                        const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> PolynomialRegressionSeries::Validate() const {
  if (!InnerSeries) return Error("polynomial regression series requires InnerSeries to be set");
  if (Degree > matrix::kMaxPolyDegree) return matrix::ErrPolyDegreeTooHigh(Degree);
  return std::nullopt;
}

int PolynomialRegressionSeries::GetLimit() const {
  return internal::WindowOf(*this).Limit;
}
int PolynomialRegressionSeries::GetOffset() const {
  return internal::WindowOf(*this).Offset;
}
int PolynomialRegressionSeries::GetEndIndex() const {
  return internal::WindowOf(*this).End;
}
int PolynomialRegressionSeries::Len() const {
  return internal::WindowOf(*this).Len;
}

std::pair<double, double> PolynomialRegressionSeries::GetValues(int index) const {
  return internal::FittedPointAt(
      InnerSeries.get(), internal::WindowOf(*this), index, [this] { ensureCoefficients(); },
      [this](double x) { return fitted(x); });
}

std::pair<double, double> PolynomialRegressionSeries::GetLastValues() const {
  return internal::FittedPointAtEnd(
      InnerSeries.get(), internal::WindowOf(*this), [this] { ensureCoefficients(); },
      [this](double x) { return fitted(x); });
}

void PolynomialRegressionSeries::ensureCoefficients() const {
  // The presence of coeffs_ is the cache flag. The throw below leaves it empty, so each later
  // in-range read throws again until Degree is lowered.
  if (coeffs_ || !InnerSeries) return;
  const internal::RegressionWindow w = internal::WindowOf(*this);
  const int count = w.FitCount();
  if (Degree > matrix::kMaxPolyDegree) throw matrix::ErrPolyDegreeTooHigh(Degree);
  // matrix::Poly needs at least one point per coefficient.
  if (Degree < 0 || std::int64_t{Degree} + 1 > count) {
    // A single NaN constant term makes every fitted y NaN and also marks the fit as done.
    coeffs_.emplace(1, std::numeric_limits<double>::quiet_NaN());
    return;
  }
  const internal::FitPoints points = internal::ReadFitPoints(*InnerSeries, w);
  coeffs_ = matrix::Poly(points.X, points.Y, Degree);
}

// Requires coeffs_ to be set, which the window helpers ensure by calling ensureCoefficients first.
double PolynomialRegressionSeries::fitted(double x) const noexcept {
  double y = 0;
  const std::vector<double>& c = *coeffs_;
  // Coefficients run from the constant term upwards: 1, 2, 3 at x 2 gives 1 + 4 + 12 = 17. At x 0
  // the constant survives because pow(0, 0) is 1.
  for (std::size_t i = 0; i < c.size(); ++i)
    y += c[i] * std::pow(x, static_cast<double>(i));
  return y;
}

}  // namespace tickmark
