#include "tickmark/polynomial_regression_series.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "tickmark/draw.hpp"
#include "tickmark/matrix/poly.hpp"
#include "tickmark/regression_window.hpp"

namespace tickmark {
namespace {

detail::RegressionWindow WindowOf(const PolynomialRegressionSeries& s) {
  return detail::MakeRegressionWindow(s.Limit, s.Offset, s.InnerSeries ? s.InnerSeries->Len() : 0);
}

}  // namespace

void PolynomialRegressionSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                                        const Range& yrange,
                                        const tickmark::Style& defaults) const {
  Draw::LineSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> PolynomialRegressionSeries::Validate() const {
  if (!InnerSeries) return Error("polynomial regression series requires InnerSeries to be set");
  return std::nullopt;
}

int PolynomialRegressionSeries::GetLimit() const {
  return WindowOf(*this).Limit;
}
int PolynomialRegressionSeries::GetOffset() const {
  return WindowOf(*this).Offset;
}
int PolynomialRegressionSeries::GetEndIndex() const {
  return WindowOf(*this).End;
}
int PolynomialRegressionSeries::Len() const {
  return WindowOf(*this).Len;
}

std::pair<double, double> PolynomialRegressionSeries::GetValues(int index) const {
  const detail::RegressionWindow w = WindowOf(*this);
  if (index < 0 || index >= w.Len) return {0, 0};
  ensureCoefficients();
  const double x = InnerSeries->GetValues(index + w.Offset).first;
  return {x, fitted(x)};
}

std::pair<double, double> PolynomialRegressionSeries::GetLastValues() const {
  const detail::RegressionWindow w = WindowOf(*this);
  if (w.End < 0) return {0, 0};  // no inner series, or an empty one
  ensureCoefficients();
  const double x = InnerSeries->GetValues(w.End).first;
  return {x, fitted(x)};
}

void PolynomialRegressionSeries::ensureCoefficients() const {
  if (coeffs_ || !InnerSeries) return;
  const detail::RegressionWindow w = WindowOf(*this);
  const int count = w.FitCount();
  // matrix::Poly needs at least one point per coefficient.
  if (Degree < 0 || std::int64_t{Degree} + 1 > count) {
    coeffs_.emplace(1, std::numeric_limits<double>::quiet_NaN());
    return;
  }
  std::vector<double> xs(static_cast<std::size_t>(count));
  std::vector<double> ys(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto [x, y] = InnerSeries->GetValues(w.Offset + i);
    xs[static_cast<std::size_t>(i)] = x;
    ys[static_cast<std::size_t>(i)] = y;
  }
  coeffs_ = matrix::Poly(xs, ys, Degree);
}

double PolynomialRegressionSeries::fitted(double x) const noexcept {
  double y = 0;
  const std::vector<double>& c = *coeffs_;
  for (std::size_t i = 0; i < c.size(); ++i)
    y += c[i] * std::pow(x, static_cast<double>(i));
  return y;
}

}  // namespace tickmark
