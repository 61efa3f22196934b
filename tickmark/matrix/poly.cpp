/*
 * Fits a polynomial by least squares: Poly checks its input, fills a Vandermonde matrix, factors
 * it with Matrix::QR, projects the y values onto Q's columns and solves the triangular system left
 * in R. The input checks come before the matrix is allocated, and their order decides which error
 * is reported when several apply.
 */
#include "tickmark/matrix/poly.hpp"

#include <absl/strings/str_format.h>

#include <cstdint>
#include <limits>

#include "tickmark/matrix/matrix.hpp"

namespace tickmark::matrix {

Error ErrPolyDegreeTooHigh(int degree) {
  return Error(
      absl::StrFormat("polynomial degree must be at most %d, got %d", kMaxPolyDegree, degree));
}

std::vector<double> Poly(std::span<const double> xvalues, std::span<const double> yvalues,
                         int degree) {
  if (xvalues.size() != yvalues.size()) throw ErrPolyRegArraysSameLength;
  if (degree < 0) {
    throw Error(absl::StrFormat("polynomial degree must not be negative, got %d", degree));
  }
  if (degree > kMaxPolyDegree) throw ErrPolyDegreeTooHigh(degree);
  // At least 1 and at most 21 after the checks above, so the casts that follow lose nothing.
  const std::int64_t coefficients = std::int64_t{degree} + 1;
  if (static_cast<std::uint64_t>(coefficients) > xvalues.size()) {
    throw Error(absl::StrFormat("polynomial fit of degree %d needs at least %d points, got %d",
                                degree, coefficients, xvalues.size()));
  }
  // Matrix dimensions are int, so a larger count could not be converted below.
  if (xvalues.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw Error("polynomial fit takes at most 2147483647 points");
  }
  const int m = static_cast<int>(xvalues.size());
  const int n = static_cast<int>(coefficients);

  // The Vandermonde matrix, each row's powers by repeated multiplication from 1.
  Matrix vandermonde(m, n);
  std::vector<double>& v = vandermonde.elements_;
  for (std::size_t i = 0; i < xvalues.size(); ++i) {
    double power = 1;
    for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j) {
      // For x = 3 and n = 3 the row becomes 1, 3, 9.
      v[i * static_cast<std::size_t>(n) + j] = power;
      power *= xvalues[i];
    }
  }
  const auto [q, r] = vandermonde.QR();

  // Q^T Y, summed over the points in increasing order exactly as Q.Transpose().Times(Y) would, but
  // without building the transpose.
  const std::span<const double> qe = q.Elements();
  std::vector<double> qty(static_cast<std::size_t>(n), 0.0);
  for (std::size_t i = 0; i < yvalues.size(); ++i) {
    for (std::size_t k = 0; k < qty.size(); ++k) {
      qty[k] += yvalues[i] * qe[i * qty.size() + k];
    }
  }

  // Back substitution through the upper triangle of R.
  const std::span<const double> re = r.Elements();
  std::vector<double> c(qty.size());
  // Runs from the last coefficient down, since each one needs those after it. The test before the
  // decrement ends the unsigned loop at 0 without wrapping. With two coefficients, c[1] = qty[1] /
  // R(1, 1), then c[0] = (qty[0] - c[1] * R(0, 1)) / R(0, 0).
  for (std::size_t i = c.size(); i-- > 0;) {
    double ci = qty[i];
    for (std::size_t j = i + 1; j < c.size(); ++j)
      ci -= c[j] * re[i * c.size() + j];
    c[i] = ci / re[i * c.size() + i];
  }
  return c;
}

}  // namespace tickmark::matrix
