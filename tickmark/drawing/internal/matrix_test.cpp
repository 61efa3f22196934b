/*
 * Checks the transform's elements and mapped points, above all that new steps act in local
 * coordinates. Results that pass through sines and cosines are compared within a tolerance, since
 * pi / 2 is not exact in double.
 */
#include "tickmark/drawing/internal/matrix.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tickmark::drawing {
namespace {

void ExpectMatrixNear(const Matrix& got, const Matrix& want) {
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(got[i], want[i], 1e-12) << "element " << i;
}

TEST(Matrix, IdentityAndDefault) {
  EXPECT_EQ(NewIdentityMatrix(), Matrix(1, 0, 0, 1, 0, 0));
  EXPECT_EQ(Matrix(), Matrix(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(NewIdentityMatrix().TransformPoint(3, -4), std::make_pair(3.0, -4.0));
}

TEST(Matrix, RotateThenTranslateInLocalCoordinates) {
  Matrix m = NewIdentityMatrix();
  m.Rotate(std::numbers::pi / 2);
  ExpectMatrixNear(m, Matrix(0, 1, -1, 0, 0, 0));
  // Exact equality works because the cosine is multiplied by 1 and the sine by 0; the value is
  // tiny but not 0.
  EXPECT_EQ(m[0], std::cos(std::numbers::pi / 2));
  m.Translate(3, 4);
  // The offset goes through the rotation: e = 0*3 - 1*4 = -4 and f = 0*4 + 1*3 = 3.
  ExpectMatrixNear(m, Matrix(0, 1, -1, 0, -4, 3));
  const auto [x, y] = m.TransformPoint(1, 0);  // local +x is screen +y after the rotation
  EXPECT_NEAR(x, -4, 1e-12);
  EXPECT_NEAR(y, 4, 1e-12);

  // Rotation goes before the existing transform: a translated matrix keeps its translation.
  Matrix t(2, 0, 0, 3, 10, 20);
  t.Rotate(std::numbers::pi);
  ExpectMatrixNear(t, Matrix(-2, 0, 0, -3, 10, 20));
  t.Scale(0.5, 2);
  ExpectMatrixNear(t, Matrix(-1, 0, 0, -6, 10, 20));
}

TEST(Matrix, GetScaleUsesNineDecimalHalfRoot) {
  struct Case {
    Matrix m;
    double want;
  };
  const Case cases[] = {
      {NewIdentityMatrix(), 0.99999999974},
      {Matrix(2, 0, 0, 2, 0, 0), 1.99999999948},
      {Matrix(2, 0, 0, 2, 100, -7), 1.99999999948},  // translation does not count
      {Matrix(), 0},
  };
  // The tolerance must stay below 2.6e-10, the gap between the identity's result and 1.
  for (const Case& c : cases)
    EXPECT_NEAR(c.m.GetScale(), c.want, 1e-11) << c.want;
  EXPECT_NE(NewIdentityMatrix().GetScale(), 1.0);
}

}  // namespace
}  // namespace tickmark::drawing
