/*
 * Keeps a matrix as one row-major vector plus stride_, the column count; the row count is derived
 * from the two. The constructor passes every size through CheckedSize, so stride_ is at least 1
 * and can be divided by. Get holds the index check and Set borrows it, while the whole-matrix
 * operations validate shapes once and then index elements_ directly.
 */
#include "tickmark/matrix/matrix.hpp"

#include <absl/strings/str_format.h>

#include <algorithm>
#include <cmath>

#include "tickmark/util/internal/float_text.hpp"

namespace tickmark::matrix {

const Error ErrDimensionMismatch("dimension mismatch");
const Error ErrSingularValue("singular value");
const Error ErrPolyRegArraysSameLength("polynomial array inputs must be the same length");

namespace {

// The sizes are tested while still signed, because a negative int would turn into a huge
// std::size_t. Multiplying after the casts keeps a product such as 50000 * 50000 from overflowing
// int.
std::size_t CheckedSize(int rows, int cols) {
  if (rows < 1 || cols < 1) throw Error(absl::StrFormat("invalid matrix size (%dx%d)", rows, cols));
  return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

}  // namespace

Matrix::Matrix(int rows, int cols)
    : elements_(CheckedSize(rows, cols)), stride_(static_cast<std::size_t>(cols)) {}

Matrix New(int rows, int cols, std::span<const double> values) {
  Matrix m(rows, cols);
  std::copy_n(values.begin(), std::min(values.size(), m.elements_.size()), m.elements_.begin());
  return m;
}

Matrix New(int rows, int cols, std::initializer_list<double> values) {
  // The explicit span selects the other overload; passing the list itself would call this function
  // again without end.
  return New(rows, cols, std::span<const double>(values.begin(), values.size()));
}

Matrix Zero(int rows, int cols) {
  return Matrix(rows, cols);
}

double Matrix::Get(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) {
    throw Error(absl::StrFormat("matrix index (%d, %d) out of range for (%dx%d)", row, col, Rows(),
                                Cols()));
  }
  // In a 2 x 3 matrix entry (1, 2) is element 1 * 3 + 2 = 5.
  return elements_[static_cast<std::size_t>(row) * stride_ + static_cast<std::size_t>(col)];
}

// Get throws before the write, so a failed Set leaves the matrix as it was.
void Matrix::Set(int row, int col, double value) {
  (void)Get(row, col);  // the range check
  elements_[static_cast<std::size_t>(row) * stride_ + static_cast<std::size_t>(col)] = value;
}

bool Matrix::IsSymmetric() const noexcept {
  if (!IsSquare()) return false;
  const std::size_t n = stride_;
  for (std::size_t i = 0; i < n; ++i) {
    // Starting right of the diagonal visits each mirrored pair once. The diagonal itself is never
    // compared, so a 1 x 1 matrix is symmetric whatever it holds.
    for (std::size_t j = i + 1; j < n; ++j) {
      // Written so that a NaN on either side fails the test.
      if (!(std::fabs(elements_[i * n + j] - elements_[j * n + i]) <= epsilon_)) return false;
    }
  }
  return true;
}

void Matrix::SwapRows(int i, int j) {
  const int rows = Rows();
  if (i < 0 || i >= rows || j < 0 || j >= rows) {
    throw Error(absl::StrFormat("cannot swap rows %d and %d of a matrix with %d rows", i, j, rows));
  }
  // std::swap_ranges requires ranges that do not overlap, so swapping a row with itself has to
  // stop here.
  if (i == j) return;
  const auto row = [this](int r) {
    return elements_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * stride_);
  };
  std::swap_ranges(row(i), row(i) + static_cast<std::ptrdiff_t>(stride_), row(j));
}

Matrix Matrix::Transpose() const {
  const std::size_t rows = elements_.size() / stride_;
  const std::size_t cols = stride_;
  // The result's stride is this matrix's row count, hence j * rows + i below. For a 2 x 3 matrix
  // entry (0, 2) moves from element 2 to element 2 * 2 + 0 = 4.
  Matrix t(Cols(), Rows());
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < cols; ++j)
      t.elements_[j * rows + i] = elements_[i * cols + j];
  }
  return t;
}

Matrix Matrix::Times(const Matrix& m2) const {
  if (Cols() != m2.Rows()) {
    throw Error(absl::StrFormat("cannot multiply (%dx%d) and (%dx%d)", Rows(), Cols(), m2.Rows(),
                                m2.Cols()));
  }
  const std::size_t rows = elements_.size() / stride_;
  const std::size_t inner = stride_;
  const std::size_t cols = m2.stride_;
  // Starts as zeros, which the += below relies on.
  Matrix out(Rows(), m2.Cols());
  // Row i of the result accumulates e * (row j of m2) for j in increasing order.
  for (std::size_t i = 0; i < rows; ++i) {
    double* dst = out.elements_.data() + i * cols;
    // Going through m2 row by row reads memory in order. For rows (1, 2) times (5, 6) and (7, 8),
    // dst becomes (5, 6) and then (19, 22). A zero e is not skipped, so a NaN or infinity in m2
    // still reaches the result, and changing the order of j could change the last bits of the
    // sums.
    for (std::size_t j = 0; j < inner; ++j) {
      const double e = elements_[i * inner + j];
      const double* src = m2.elements_.data() + j * cols;
      for (std::size_t k = 0; k < cols; ++k)
        dst[k] += src[k] * e;
    }
  }
  return out;
}

Matrix& Matrix::Round() noexcept {
  return *this;
}

std::string Matrix::String() const {
  std::string out;
  for (std::size_t k = 0; k < elements_.size(); ++k) {
    util::AppendPlainFloat(out, elements_[k]);
    out += ' ';
    if ((k + 1) % stride_ == 0) out += '\n';
  }
  return out;
}

}  // namespace tickmark::matrix
