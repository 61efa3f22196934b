#pragma once
// Small dense matrices of 64-bit floats in row-major order, with the Householder QR decomposition
// behind the least-squares polynomial fit (poly.hpp).
//
//   auto a = tickmark::matrix::New(2, 2, {1, 2, 3, 4});   // rows (1, 2) and (3, 4)
//   auto [q, r] = a.QR();                                  // q.Times(r) reproduces a
//   a.Transpose().String();                                // "1 3 \n2 4 \n"
//
// Guarantees: a matrix has at least one row and one column; every index is checked (an index out
// of range is an Error, never a read outside the storage). Matrices are plain values: every
// operation except Round and SwapRows returns a new matrix.

#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/error.hpp"

namespace tickmark::matrix {

// The tolerance of every matrix this module makes.
inline constexpr double DefaultEpsilon = 1e-6;

// The module's error values. Only ErrPolyRegArraysSameLength is thrown by an operation here (Poly);
// the other two are vocabulary for callers.
extern const Error ErrDimensionMismatch;        // "dimension mismatch"
extern const Error ErrSingularValue;            // "singular value"
extern const Error ErrPolyRegArraysSameLength;  // "polynomial array inputs must be the same length"

// A dense row-major matrix of doubles, at least 1 x 1.
class Matrix {
 public:
  // rows x cols zeros. Throws Error "invalid matrix size (0x3)" unless rows >= 1 and cols >= 1.
  Matrix(int rows, int cols);

  // The number of rows.
  [[nodiscard]] int Rows() const noexcept { return static_cast<int>(elements_.size() / stride_); }
  // The number of columns.
  [[nodiscard]] int Cols() const noexcept { return static_cast<int>(stride_); }
  // Entry (row, col); throws Error when either index is out of range.
  [[nodiscard]] double Get(int row, int col) const;
  // Sets the element at (row, col); throws Error outside the matrix.
  void Set(int row, int col, double value);
  // The entries in row-major order: entry (i, j) is Elements()[i * Cols() + j].
  [[nodiscard]] std::span<const double> Elements() const noexcept { return elements_; }

  // The matrix's tolerance, DefaultEpsilon.
  [[nodiscard]] double Epsilon() const noexcept { return epsilon_; }
  // Whether rows equal columns.
  [[nodiscard]] bool IsSquare() const noexcept { return Rows() == Cols(); }
  // Whether the matrix is square and every entry lies within Epsilon() of its mirror entry
  // (a NaN entry off the diagonal makes it not symmetric).
  [[nodiscard]] bool IsSymmetric() const noexcept;
  // Exchanges rows i and j in place (i == j changes nothing). Throws Error "cannot swap rows 0 and
  // 5 of a matrix with 3 rows" when either is out of range.
  void SwapRows(int i, int j);

  // The cols x rows matrix with entry (j, i) = this entry (i, j).
  [[nodiscard]] Matrix Transpose() const;
  // The product this x m2. Throws Error "cannot multiply (2x3) and (2x3)" (rows and columns of this
  // matrix, then of m2) when this matrix's column count differs from m2's row count.
  [[nodiscard]] Matrix Times(const Matrix& m2) const;
  // The Householder QR decomposition (Q, R), both of this matrix's shape m x n: Q has orthonormal
  // columns, R is upper triangular (rows from n on are zero) and Q x R reproduces this matrix. Each
  // R(k, k) has the sign opposite to the pivot it eliminated (negative for a zero pivot). Throws
  // Error "cannot factor (2x3): QR needs at least as many rows as columns" when m < n.
  [[nodiscard]] std::pair<Matrix, Matrix> QR() const;
  // Applies the matrix's rounding to every entry in place and returns *this. The rounding keeps
  // every entry as it is: rounding to a fixed step such as Epsilon() would cost the polynomial fit
  // its accuracy (Q's entries are below 1 in magnitude and each feeds every coefficient, and R's
  // columns span many orders of magnitude), so QR's results are exact to floating-point precision.
  Matrix& Round() noexcept;
  // The entries row by row, each in the plain float form (util::FormatPlainFloat) followed by one
  // space, each row ended by a line feed: "1 2 \n3 4 \n".
  [[nodiscard]] std::string String() const;

 private:
  friend Matrix New(int rows, int cols, std::span<const double> values);
  // Builds its Vandermonde matrix in place.
  friend std::vector<double> Poly(std::span<const double> xvalues, std::span<const double> yvalues,
                                  int degree);

  double epsilon_ = DefaultEpsilon;
  std::vector<double> elements_{};
  std::size_t stride_{};  // the number of columns, at least 1
};

// A rows x cols matrix whose first entries, in row-major order, are values (extra values are
// ignored, missing ones stay 0). Throws Error as the Matrix constructor for a size below 1 x 1.
[[nodiscard]] Matrix New(int rows, int cols, std::initializer_list<double> values = {});
// As New(rows, cols, values) with the values in a span.
[[nodiscard]] Matrix New(int rows, int cols, std::span<const double> values);
// rows x cols zeros.
[[nodiscard]] Matrix Zero(int rows, int cols);

}  // namespace tickmark::matrix
