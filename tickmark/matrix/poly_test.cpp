/*
 * Checks Poly from three sides: it must recover polynomials from points sampled on them, meet the
 * least-squares condition on data no line passes through, and answer bad or undetermined input as
 * documented. Evaluate both generates the sample points and judges the fitted curve.
 */
#include "tickmark/matrix/poly.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tickmark/error.hpp"
#include "tickmark/matrix/matrix.hpp"

namespace tickmark::matrix {
namespace {

// The polynomial with coefficients c (lowest power first) at x.
double Evaluate(const std::vector<double>& c, double x) {
  double y = 0;
  // std::pow(0, 0) is 1, so the constant term survives at x = 0.
  for (std::size_t i = 0; i < c.size(); ++i)
    y += c[i] * std::pow(x, static_cast<double>(i));
  return y;
}

TEST(Poly, RecoversKnownPolynomials) {
  struct Case {
    const char* name;
    std::vector<double> coefficients;  // lowest power first
    double from, to;                   // x range
    int points;
  };
  // Four points for a cubic is the smallest count Poly accepts, and the curve then passes through
  // all of them.
  const std::vector<Case> cases = {
      {"square over 0..99", {0, 0, 1}, 0, 99, 100},
      {"line", {1, 2}, 0, 3, 4},
      {"cubic over -10..10", {2, -3, 0.5, 0.25}, -10, 10, 201},
      {"cubic over 0..99", {-7, 0.5, -0.03, 0.001}, 0, 99, 100},
      {"cubic through exactly four points", {1, -1, 2, -0.5}, 1, 4, 4},
      {"constant", {42}, -5, 5, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> x, y;
    for (int i = 0; i < c.points; ++i) {
      // Dividing by points - 1 includes both ends of the range: 0..99 with 100 points gives steps
      // of 1. A case therefore needs at least two points.
      x.push_back(c.from + (c.to - c.from) * i / (c.points - 1));
      y.push_back(Evaluate(c.coefficients, x.back()));
    }
    const int degree = static_cast<int>(c.coefficients.size()) - 1;
    const std::vector<double> fit = Poly(x, y, degree);
    ASSERT_EQ(fit.size(), c.coefficients.size());
    for (std::size_t i = 0; i < fit.size(); ++i) {
      EXPECT_NEAR(fit[i], c.coefficients[i], 1e-6) << "coefficient " << i;
    }
    // Small coefficient errors grow with the powers of x, so the fitted curve is compared at the
    // sample points as well.
    for (std::size_t i = 0; i < x.size(); ++i) {
      EXPECT_NEAR(Evaluate(fit, x[i]), y[i], 1e-6) << "at x " << x[i];
    }
  }
}

TEST(Poly, FitsNoisyDataInTheLeastSquaresSense) {
  // y = x plus alternating +1 / -1: the best line through it has slope ~1, and its residuals are
  // orthogonal to the columns 1 and x.
  std::vector<double> x, y;
  for (int i = 0; i < 10; ++i) {
    x.push_back(i);
    y.push_back(i + (i % 2 == 0 ? 1 : -1));
  }
  const std::vector<double> fit = Poly(x, y, 1);
  double sum = 0, sumx = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    // At the least-squares minimum the residuals are orthogonal to each column of the Vandermonde
    // matrix, here 1 and x, so both sums must vanish. This tests the fit without knowing the
    // coefficients.
    const double residual = y[i] - Evaluate(fit, x[i]);
    sum += residual;
    sumx += residual * x[i];
  }
  EXPECT_NEAR(sum, 0, 1e-9);
  EXPECT_NEAR(sumx, 0, 1e-9);
}

TEST(Poly, RefusesBadInput) {
  struct Case {
    std::vector<double> x, y;
    int degree;
    std::string want;
  };
  // The empty input passes the length check, then fails for having 0 points where degree 0 needs
  // 1.
  const std::vector<Case> cases = {
      {{1, 2, 3}, {1, 2, 3, 4}, 1, "polynomial array inputs must be the same length"},
      {{1, 2, 3}, {1, 2, 3}, -1, "polynomial degree must not be negative, got -1"},
      {{1, 2}, {1, 2}, 3, "polynomial fit of degree 3 needs at least 4 points, got 2"},
      {{}, {}, 0, "polynomial fit of degree 0 needs at least 1 points, got 0"},
  };
  for (const auto& c : cases) {
    try {
      (void)Poly(c.x, c.y, c.degree);
      ADD_FAILURE() << "expected " << c.want;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.want);
    }
  }
}

TEST(Poly, UndeterminedPolynomialGivesNonFiniteCoefficients) {
  // Every x 0: the x column is zero, so no slope can be told apart; a zero pivot, no error.
  const std::vector<double> fit =
      Poly(std::vector<double>{0, 0, 0}, std::vector<double>{1, 2, 3}, 1);
  // Stops here on a wrong size, before fit[0] and fit[1] are read.
  ASSERT_EQ(fit.size(), 2u);
  // One non-finite coefficient is enough to pass; which one it is, and whether it is infinite or
  // NaN, is left open.
  EXPECT_FALSE(std::isfinite(fit[0]) && std::isfinite(fit[1]));
}

}  // namespace
}  // namespace tickmark::matrix
