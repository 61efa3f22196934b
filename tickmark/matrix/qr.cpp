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
// The column norm is a running std::hypot, so columns of huge or tiny values neither overflow nor
// underflow.

#include <absl/strings/str_format.h>

#include <cmath>

#include "tickmark/matrix/matrix.hpp"

namespace tickmark::matrix {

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
  const auto w = [&work, n](std::size_t i, std::size_t j) -> double& { return work[i * n + j]; };
  const auto at = [n](Matrix& x, std::size_t i, std::size_t j) -> double& {
    return x.elements_[i * n + j];
  };

  for (std::size_t k = 0; k < n; ++k) {
    double norm = 0;
    for (std::size_t i = k; i < m; ++i)
      norm = std::hypot(norm, w(i, k));
    if (norm != 0) {
      if (w(k, k) < 0) norm = -norm;
      for (std::size_t i = k; i < m; ++i)
        w(i, k) /= norm;
      w(k, k) += 1;
      for (std::size_t j = k + 1; j < n; ++j) {
        double s = 0;
        for (std::size_t i = k; i < m; ++i)
          s += w(i, k) * w(i, j);
        s = -s / w(k, k);
        for (std::size_t i = k; i < m; ++i)
          w(i, j) += s * w(i, k);
      }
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
    for (std::size_t j = k; j < n; ++j) {
      double s = 0;
      for (std::size_t i = k; i < m; ++i)
        s += w(i, k) * at(q, i, j);
      s = -s / w(k, k);
      for (std::size_t i = k; i < m; ++i)
        at(q, i, j) += s * w(i, k);
    }
  }

  q.Round();
  r.Round();
  return {std::move(q), std::move(r)};
}

}  // namespace tickmark::matrix
