#pragma once
// Least-squares polynomial fitting.
//
//   std::vector<double> x = {0, 1, 2, 3}, y = {1, 3, 5, 7};
//   tickmark::matrix::Poly(x, y, 1);   // {1, 2}: intercept 1, slope 2

#include <span>
#include <vector>

#include "tickmark/error.hpp"

namespace tickmark::matrix {

// The highest degree Poly fits. In double precision a Vandermonde fit of a higher degree keeps no
// significant digit for x values beyond a few units, and the work (points * degree^2) and memory
// (two matrices of points * degree values) of degree 1000 over thousands of points take seconds
// and gigabytes.
inline constexpr int kMaxPolyDegree = 20;

// The Error for a degree past kMaxPolyDegree: "polynomial degree must be at most 20, got N".
[[nodiscard]] Error ErrPolyDegreeTooHigh(int degree);

// The degree + 1 coefficients c_0 ... c_degree, lowest power first, of the polynomial that fits the
// points (xvalues[i], yvalues[i]) best in the least-squares sense. Solved through the QR
// decomposition of the Vandermonde matrix X(i, j) = x_i^j and back substitution, never through the
// normal equations, so it stays accurate for ill-conditioned x values.
//
// Points that cannot determine the polynomial (fewer distinct x values than coefficients) make a
// zero pivot, and the coefficients come out infinite or NaN (or, when rounding leaves the pivot a
// tiny non-zero, huge and meaningless); no error is reported for that.
//
// Throws ErrPolyRegArraysSameLength when the arrays differ in length, and Error for a negative
// degree ("polynomial degree must not be negative, got -1"), a degree past kMaxPolyDegree
// ("polynomial degree must be at most 20, got 1000") or for fewer points than coefficients
// ("polynomial fit of degree 3 needs at least 4 points, got 2").
[[nodiscard]] std::vector<double> Poly(std::span<const double> xvalues,
                                       std::span<const double> yvalues, int degree);

}  // namespace tickmark::matrix
