/*
 * Presents a polynomial fitted to a window of an inner series' points as a series of its own.
 * Limit, offset, end and length are worked out from the window on each call, while the
 * coefficients are fitted on demand through ensureCoefficients and then kept in coeffs_. GetValues
 * and GetLastValues hand the shared regression helpers two callbacks, one that makes sure the fit
 * exists and one that evaluates it.
 */
#include "tickmark/polynomial_regression_series.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "tickmark/draw.hpp"
#include "tickmark/matrix/poly.hpp"
#include "tickmark/regression_window.hpp"

namespace tickmark {

void PolynomialRegressionSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                                        const Range& yrange,
                                        const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> PolynomialRegressionSeries::Validate() const {
  if (!InnerSeries) return Error("polynomial regression series requires InnerSeries to be set");
  // ensureCoefficients throws this same error, so validating first turns the exception into a
  // returned value.
  if (Degree > matrix::kMaxPolyDegree) return matrix::ErrPolyDegreeTooHigh(Degree);
  return std::nullopt;
}

int PolynomialRegressionSeries::GetLimit() const {
  return detail::WindowOf(*this).Limit;
}
int PolynomialRegressionSeries::GetOffset() const {
  return detail::WindowOf(*this).Offset;
}
int PolynomialRegressionSeries::GetEndIndex() const {
  return detail::WindowOf(*this).End;
}
int PolynomialRegressionSeries::Len() const {
  return detail::WindowOf(*this).Len;
}

std::pair<double, double> PolynomialRegressionSeries::GetValues(int index) const {
  return detail::FittedPointAt(
      InnerSeries.get(), detail::WindowOf(*this), index, [this] { ensureCoefficients(); },
      [this](double x) { return fitted(x); });
}

std::pair<double, double> PolynomialRegressionSeries::GetLastValues() const {
  return detail::FittedPointAtEnd(
      InnerSeries.get(), detail::WindowOf(*this), [this] { ensureCoefficients(); },
      [this](double x) { return fitted(x); });
}

// A const read can store coeffs_ here. Once set, they are returned as they are, whatever Degree or
// the window has become since.
void PolynomialRegressionSeries::ensureCoefficients() const {
  if (coeffs_ || !InnerSeries) return;
  const detail::RegressionWindow w = detail::WindowOf(*this);
  const int count = w.FitCount();
  if (Degree > matrix::kMaxPolyDegree) throw matrix::ErrPolyDegreeTooHigh(Degree);
  // matrix::Poly needs at least one point per coefficient.
  if (Degree < 0 || std::int64_t{Degree} + 1 > count) {
    // One NaN coefficient makes every fitted value NaN, and it also fills coeffs_, so the check is
    // not repeated. With 4 inner points and no limit or offset, End is 3 and FitCount() is 3:
    // Degree 2 can be fitted, Degree 3 ends here.
    coeffs_.emplace(1, std::numeric_limits<double>::quiet_NaN());
    return;
  }
  const detail::FitPoints points = detail::ReadFitPoints(*InnerSeries, w);
  coeffs_ = matrix::Poly(points.X, points.Y, Degree);
}

// Needs coeffs_ to be set, as it is dereferenced unchecked. Coefficients run from the lowest power
// up: {1, 2, 3} at x = 2 gives 1 + 4 + 12 = 17.
double PolynomialRegressionSeries::fitted(double x) const noexcept {
  double y = 0;
  const std::vector<double>& c = *coeffs_;
  for (std::size_t i = 0; i < c.size(); ++i)
    y += c[i] * std::pow(x, static_cast<double>(i));
  return y;
}

}  // namespace tickmark
