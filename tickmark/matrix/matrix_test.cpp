/*
 * Pins down how Matrix is built, indexed, compared, multiplied and printed, and how its QR
 * factoring behaves. ExpectError checks refusals by their exact message, and ExpectNear compares
 * entries within a tolerance. ExpectDecomposition tests the properties a factoring must have
 * instead of known factors, so QR can also be run on random, huge, tiny and degenerate matrices.
 * Results on small integers are compared exactly, while those that involve square roots get a
 * tolerance.
 */
#include "tickmark/matrix/matrix.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tickmark::matrix {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Expects the Error message of f() to be want.
template <class F>
void ExpectError(F&& f, const std::string& want) {
  // Returning normally is a failure too, hence the ADD_FAILURE after the call. An exception of
  // another type is not caught here and fails the test through GoogleTest.
  try {
    f();
    ADD_FAILURE() << "expected the Error \"" << want << "\"";
  } catch (const Error& e) {
    EXPECT_EQ(e.what(), want);
  }
}

// Expects every entry of got within tolerance of want (same shape).
void ExpectNear(const Matrix& got, const Matrix& want, double tolerance) {
  // A failed ASSERT leaves this helper at once, so the loops never index want with the shape of
  // got. It does not stop the calling test.
  ASSERT_EQ(got.Rows(), want.Rows());
  ASSERT_EQ(got.Cols(), want.Cols());
  for (int i = 0; i < got.Rows(); ++i) {
    for (int j = 0; j < got.Cols(); ++j) {
      EXPECT_NEAR(got.Get(i, j), want.Get(i, j), tolerance) << "entry (" << i << ", " << j << ")";
    }
  }
}

TEST(Matrix, NewFillsRowMajorAndPadsWithZeros) {
  const Matrix full = New(2, 2, {1, 2, 3, 4});
  EXPECT_THAT(full.Elements(), ElementsAre(1, 2, 3, 4));
  // Row-major order puts entry (1, 0) of two columns at index 1 * 2 + 0 = 2, the third value
  // given.
  EXPECT_EQ(full.Get(1, 0), 3);
  EXPECT_THAT(New(2, 2, {1}).Elements(), ElementsAre(1, 0, 0, 0));
  EXPECT_THAT(New(1, 2, {1, 2, 3}).Elements(), ElementsAre(1, 2));  // extra values ignored
  const Matrix z = Zero(3, 2);
  EXPECT_EQ(z.Rows(), 3);
  EXPECT_EQ(z.Cols(), 2);
  EXPECT_THAT(z.Elements(), ElementsAre(0, 0, 0, 0, 0, 0));
  // The symmetry cases further down are sized around this default: 5e-7 is inside it, 1e-5
  // outside.
  EXPECT_EQ(z.Epsilon(), 1e-6);
  const std::vector<double> values = {5, 6, 7};
  EXPECT_THAT(New(3, 1, values).Elements(), ElementsAre(5, 6, 7));
}

TEST(Matrix, RefusesSizesAndIndexesOutOfRange) {
  ExpectError([] { (void)Zero(0, 3); }, "invalid matrix size (0x3)");
  ExpectError([] { (void)New(2, 0, {1}); }, "invalid matrix size (2x0)");
  ExpectError([] { (void)Matrix(-1, 4); }, "invalid matrix size (-1x4)");
  Matrix m = Zero(2, 3);
  // Row 2 is one past the last valid index, since indexes start at 0.
  ExpectError([&] { (void)m.Get(2, 0); }, "matrix index (2, 0) out of range for (2x3)");
  ExpectError([&] { m.Set(0, -1, 1); }, "matrix index (0, -1) out of range for (2x3)");
  ExpectError([&] { m.SwapRows(0, 2); }, "cannot swap rows 0 and 2 of a matrix with 2 rows");
  ExpectError([&] { m.SwapRows(-1, 1); }, "cannot swap rows -1 and 1 of a matrix with 2 rows");
}

TEST(Matrix, SquareAndSymmetric) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    Matrix m;
    bool square, symmetric;
  };
  // Two NaNs facing each other across the diagonal count as asymmetric, because no comparison with
  // NaN holds. A NaN on the diagonal has no partner to differ from and changes nothing. The skew
  // case differs in sign alone, 5 against -5.
  const std::vector<Case> cases = {
      {"1x1", New(1, 1, {7}), true, true},
      {"exact", New(2, 2, {1, 2, 2, 5}), true, true},
      {"within epsilon", New(2, 2, {1, 2, 2 + 5e-7, 5}), true, true},
      {"beyond epsilon", New(2, 2, {1, 2, 2 + 1e-5, 5}), true, false},
      {"not square", New(2, 3, {1, 0, 0, 0, 1, 0}), false, false},
      {"NaN off the diagonal", New(2, 2, {1, kNaN, kNaN, 1}), true, false},
      {"NaN on the diagonal", New(2, 2, {kNaN, 3, 3, 1}), true, true},
      {"3x3", New(3, 3, {1, 2, 3, 2, 4, 5, 3, 5, 6}), true, true},
      {"3x3 skew", New(3, 3, {1, 2, 3, 2, 4, 5, 3, -5, 6}), true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.m.IsSquare(), c.square) << c.name;
    EXPECT_EQ(c.m.IsSymmetric(), c.symmetric) << c.name;
  }
}

TEST(Matrix, SwapRowsInPlace) {
  Matrix m = New(3, 2, {1, 2, 3, 4, 5, 6});
  m.SwapRows(0, 2);
  EXPECT_THAT(m.Elements(), ElementsAre(5, 6, 3, 4, 1, 2));
  // Swapping a row with itself must leave its values intact.
  m.SwapRows(1, 1);
  EXPECT_THAT(m.Elements(), ElementsAre(5, 6, 3, 4, 1, 2));
}

TEST(Matrix, TransposeAndTimes) {
  const Matrix a = New(2, 3, {1, 2, 3, 4, 5, 6});
  const Matrix t = a.Transpose();
  EXPECT_EQ(t.Rows(), 3);
  EXPECT_EQ(t.Cols(), 2);
  EXPECT_THAT(t.Elements(), ElementsAre(1, 4, 2, 5, 3, 6));
  const Matrix p = a.Times(t);
  EXPECT_EQ(p.Rows(), 2);
  EXPECT_EQ(p.Cols(), 2);
  // Entries are dot products of the rows of a: 1 + 4 + 9 = 14, 4 + 10 + 18 = 32 and 16 + 25 + 36 =
  // 77.
  EXPECT_THAT(p.Elements(), ElementsAre(14, 32, 32, 77));
  EXPECT_THAT(t.Times(a).Elements(), ElementsAre(17, 22, 27, 22, 29, 36, 27, 36, 45));
  EXPECT_THAT(New(1, 3, {1, 2, 3}).Times(New(3, 1, {4, 5, 6})).Elements(), ElementsAre(32));
  // The inputs are left as they were.
  EXPECT_THAT(a.Elements(), ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST(Matrix, TimesRefusesMismatchedShapes) {
  const Matrix a = Zero(2, 3);
  // The left operand's 3 columns would have to match the right operand's 2 rows; having equal
  // shapes is not enough.
  ExpectError([&] { (void)a.Times(Zero(2, 3)); }, "cannot multiply (2x3) and (2x3)");
  ExpectError([&] { (void)Zero(4, 1).Times(Zero(4, 1)); }, "cannot multiply (4x1) and (4x1)");
}

TEST(Matrix, StringPrintsPlainDecimalsRowByRow) {
  // A space follows each number, the last in a row included, and each row ends in a newline.
  EXPECT_EQ(New(2, 2, {1, 2, 3, 4}).String(), "1 2 \n3 4 \n");
  // Large and small magnitudes are written out in full, never with an exponent.
  EXPECT_EQ(New(1, 3, {0.5, 1e6, -1e-7}).String(), "0.5 1000000 -0.0000001 \n");
  EXPECT_EQ(New(3, 1, {0, 0.1 + 0.2, 7}).String(), "0 \n0.30000000000000004 \n7 \n");
}

TEST(Matrix, ErrorValuesCarryTheirMessages) {
  EXPECT_STREQ(ErrDimensionMismatch.what(), "dimension mismatch");
  EXPECT_STREQ(ErrSingularValue.what(), "singular value");
  EXPECT_STREQ(ErrPolyRegArraysSameLength.what(),
               "polynomial array inputs must be the same length");
}

TEST(QR, FactorsKnownMatrices) {
  const double r10 = std::sqrt(10.0), r3 = std::sqrt(3.0), r2 = std::sqrt(2.0);
  {
    // Column 0 is (1, 3) with norm sqrt(10). Its pivot is positive, so R(0, 0) is -sqrt(10), and
    // R(0, 1) = (1 * 2 + 3 * 4) / -sqrt(10) = -14 / sqrt(10).
    const auto [q, r] = New(2, 2, {1, 2, 3, 4}).QR();
    ExpectNear(q, New(2, 2, {-1 / r10, 3 / r10, -3 / r10, -1 / r10}), 1e-12);
    ExpectNear(r, New(2, 2, {-r10, -14 / r10, 0, 2 / r10}), 1e-12);
  }
  {
    // A tall input: Q keeps the 3 x 2 shape of A, and R has a zero third row.
    const auto [q, r] = New(3, 2, {1, 1, 1, 2, 1, 3}).QR();
    ExpectNear(q, New(3, 2, {-1 / r3, 1 / r2, -1 / r3, 0, -1 / r3, -1 / r2}), 1e-12);
    ExpectNear(r, New(3, 2, {-r3, -2 * r3, 0, -r2, 0, 0}), 1e-12);
  }
}

// Q^T Q is the identity, R is upper triangular with exact zeros below the diagonal, Q R is A, and
// the diagonal of R is signed against the pivots.
void ExpectDecomposition(const Matrix& a, const char* name) {
  SCOPED_TRACE(name);
  const auto [q, r] = a.QR();
  const int m = a.Rows(), n = a.Cols();
  ASSERT_EQ(q.Rows(), m);
  ASSERT_EQ(q.Cols(), n);
  ASSERT_EQ(r.Rows(), m);
  ASSERT_EQ(r.Cols(), n);
  Matrix identity = Zero(n, n);
  for (int k = 0; k < n; ++k)
    identity.Set(k, k, 1);
  ExpectNear(q.Transpose().Times(q), identity, 1e-12);
  for (int i = 0; i < m; ++i) {
    // Rows past the n-th have just n columns to check, hence the min. Exact equality is right
    // because QR never writes below R's diagonal, which keeps the zeros it was created with.
    for (int j = 0; j < std::min(i, n); ++j)
      EXPECT_EQ(r.Get(i, j), 0) << i << ", " << j;
  }
  // Scale the tolerance with the matrix's magnitude.
  double scale = 0;
  for (const double v : a.Elements()) {
    scale = std::max(scale, std::fabs(v));
  }
  // An all-zero matrix would otherwise leave a tolerance of 0.
  if (scale == 0) scale = 1;
  // R's rows from n on are zero, so Q times R's top n rows is A.
  ExpectNear(q.Times(New(n, n, r.Elements())), a, 1e-12 * scale);
  // Opposite signs give a negative product. Zero is allowed for a zero pivot, and a product that
  // overflows to -infinity or underflows to zero still passes.
  EXPECT_LE(r.Get(0, 0) * a.Get(0, 0), 0);
}

TEST(QR, ReproducesTheMatrixWithOrthonormalQAndTriangularR) {
  // The fixed seed gives the same engine sequence on each run.
  std::mt19937_64 rnd(3);
  std::uniform_real_distribution<double> u(-10, 10);
  std::vector<double> random(7 * 4);
  for (double& v : random)
    v = u(rnd);
  std::vector<double> vandermonde;
  for (int i = 0; i < 100; ++i) {
    // Row i becomes 1, i, i^2, i^3, up to 99^3 = 970299, so the columns differ widely in scale.
    for (double p = 1, j = 0; j < 4; ++j, p *= i)
      vandermonde.push_back(p);
  }
  ExpectDecomposition(New(7, 4, random), "random 7x4");
  // New takes the first 16 of the 28 random values and ignores the rest.
  ExpectDecomposition(New(4, 4, random), "random 4x4");
  ExpectDecomposition(New(100, 4, vandermonde), "Vandermonde 100x4");
  ExpectDecomposition(New(1, 1, {-3}), "1x1");
  ExpectDecomposition(New(3, 3, {0, 1, 2, 0, 3, 4, 0, 5, 7}), "zero first column");
  ExpectDecomposition(New(3, 2, {0, 1, 2, 3, 4, 5}), "zero pivot");
  // Squares of 1e300 overflow, and those of 1e-300 in the next case underflow, so both take the
  // std::hypot path of the column norm.
  ExpectDecomposition(New(2, 2, {1e300, 1e299, 1e300, 2e299}), "huge entries");
  ExpectDecomposition(New(3, 2, {1e-300, 2e-300, 3e-300, -1e-300, 2e-300, 5e-300}), "tiny entries");
}

TEST(QR, ZeroColumnGivesAZeroDiagonalEntry) {
  const auto [q, r] = New(3, 2, {0, 1, 0, 2, 0, 3}).QR();
  EXPECT_EQ(r.Get(0, 0), 0);
  // The comparison above treats -0 and 0 as equal, so the sign needs its own check.
  EXPECT_TRUE(std::signbit(r.Get(0, 0)));  // -norm, even for a norm of 0
  // With no reflection to apply, Q's first column stays the unit vector.
  EXPECT_EQ(q.Get(0, 0), 1);
}

TEST(QR, RefusesWideMatrices) {
  ExpectError([] { (void)Zero(2, 3).QR(); },
              "cannot factor (2x3): QR needs at least as many rows as columns");
}

TEST(Matrix, RoundChangesNothingAndReturnsTheSameMatrix) {
  Matrix m = New(2, 2, {1.0000001, 1e-20, -3.14159265358979, 0.1 + 0.2});
  // Copied out first, so that the comparison below sees the values from before the call. Rounding
  // to the 1e-6 epsilon would show, for instance by turning 1e-20 into 0.
  const std::vector<double> before(m.Elements().begin(), m.Elements().end());
  EXPECT_EQ(&m.Round(), &m);
  EXPECT_THAT(m.Elements(), ElementsAreArray(before));
}

}  // namespace
}  // namespace tickmark::matrix
