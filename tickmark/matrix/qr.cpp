// Householder QR decomposition of an m x n matrix A (m >= n).
//
// Column by column, a Householder reflection H_k = I - v v^T / v_k maps the part of column k from
// row k down onto a multiple of the unit vector e_k, zeroing everything below the diagonal. The
// reflections are applied in place to a working copy W: after step k the vector v (scaled so that
// v_k = 1 + |x_k| / ||x||) sits in W's column k from row k down, and the rows above the diagonal of
// the reflected later columns are R's entries. R(k, k) is -||x|| signed against the pivot, which
// keeps v_k >= 1 and avoids cancellation. Q is then accumulated backwards, Q = H_0 H_1 ... H_{n-1}
// applied to the first n columns of the identity, reusing the stored vectors.
//
// Column norms fall back to a running std::hypot when the plain sum of squares would overflow or
// underflow, so columns of huge or tiny values are measured correctly too.

#include <absl/strings/str_format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "tickmark/matrix/matrix.hpp"

namespace tickmark::matrix {
namespace {

// The Euclidean norm of column k of the row-major m x n array a, from row k down. The plain sum of
// squares is exact enough and several times faster than a chain of std::hypot calls; only when it
// overflows, or is so small that squares may have underflowed, is the column measured again with
// the overflow-safe running hypot.
double ColumnNorm(const std::vector<double>& a, std::size_t n, std::size_t k, std::size_t m) {
  double sum = 0;
  for (std::size_t i = k; i < m; ++i) {
    sum += a[i * n + k] * a[i * n + k];
  }
  if (std::isfinite(sum) && sum >= 0x1p-900) return std::sqrt(sum);
  double norm = 0;
  for (std::size_t i = k; i < m; ++i) {
    norm = std::hypot(norm, a[i * n + k]);
  }
  return norm;
}

// Applies the reflection whose vector v is column k of w (rows k to m - 1) to the columns from to
// n - 1 of a (w itself, or Q): each such column c becomes c + s v with s = -(v . c) / v_k. All the
// columns go in one sweep over the rows (then one more for the updates); each dot product is still
// summed in increasing row order. dots is scratch space of n values.
void Reflect(const std::vector<double>& w, std::vector<double>& a, std::size_t n, std::size_t m,
             std::size_t k, std::size_t from, std::vector<double>& dots) {
  std::fill(dots.begin() + static_cast<std::ptrdiff_t>(from), dots.end(), 0.0);
  for (std::size_t i = k; i < m; ++i) {
    const double vi = w[i * n + k];
    const double* row = a.data() + i * n;
    for (std::size_t j = from; j < n; ++j) {
      dots[j] += vi * row[j];
    }
  }
  for (std::size_t j = from; j < n; ++j) {
    dots[j] = -dots[j] / w[k * n + k];
  }
  for (std::size_t i = k; i < m; ++i) {
    const double vi = w[i * n + k];
    double* row = a.data() + i * n;
    for (std::size_t j = from; j < n; ++j) {
      row[j] += dots[j] * vi;
    }
  }
}

}  // namespace

std::pair<Matrix, Matrix> Matrix::QR() const {
  const int rows = Rows();
  const int cols = Cols();
  if (rows < cols) {
    throw Error(absl::StrFormat("cannot factor (%dx%d): QR needs at least as many rows as columns",
                                rows, cols));
  }
  const std::size_t m = static_cast<std::size_t>(rows);
  const std::size_t n = stride_;
  std::vector<double> work = elements_;
  Matrix q(rows, cols);
  Matrix r(rows, cols);
  std::vector<double> dots(n);
  const auto w = [&work, n](std::size_t i, std::size_t j) -> double& { return work[i * n + j]; };
  const auto at = [n](Matrix& x, std::size_t i, std::size_t j) -> double& {
    return x.elements_[i * n + j];
  };

  for (std::size_t k = 0; k < n; ++k) {
    double norm = ColumnNorm(work, n, k, m);
    if (norm != 0) {
      if (w(k, k) < 0) norm = -norm;
      for (std::size_t i = k; i < m; ++i)
        w(i, k) /= norm;
      w(k, k) += 1;
      Reflect(work, work, n, m, k, k + 1, dots);
    }
    at(r, k, k) = -norm;
  }
  // Row i of W is final after step i, so its entries right of the diagonal are R's. Reading them
  // here, rather than while reflecting, also covers the rows of zero columns, which no reflection
  // touches.
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j)
      at(r, i, j) = w(i, j);
  }

  for (std::size_t k = n; k-- > 0;) {
    at(q, k, k) = 1;
    if (w(k, k) == 0) continue;  // a zero column: no reflection to apply
    Reflect(work, q.elements_, n, m, k, k, dots);
  }

  q.Round();
  r.Round();
  return {std::move(q), std::move(r)};
}

}  // namespace tickmark::matrix
