/*
 * Exercises the math helpers mostly through tables of inputs and expected results, each entry
 * checked in a loop that prints its inputs on failure. The expectations concentrate on boundaries:
 * empty input, NaN, exact powers of ten, the int64 limits, full turns and segments that only
 * touch. Integer results are compared exactly, while rounded floating-point results are given a
 * small tolerance.
 */
#include "tickmark/util/internal/math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace tickmark::util::Math {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Math, MinIntAndMaxIntStartFromThe32BitLimits) {
  EXPECT_EQ(MinInt({}), 2147483647);
  EXPECT_EQ(MaxInt({}), -2147483648);
  EXPECT_EQ(MinInt({3, 1, 2}), 1);
  EXPECT_EQ(MaxInt({3, 1, 2}), 3);
  EXPECT_EQ(MinInt({-5, 7}), -5);
  EXPECT_EQ(MaxInt({-5, -7}), -5);
  // Values beyond the 32-bit start in the wrong direction are clipped to it.
  EXPECT_EQ(MinInt({5'000'000'000, 6'000'000'000}), 2147483647);
  // The value lies below the starting point of -2147483648, so the start itself is the largest
  // seen.
  EXPECT_EQ(MaxInt({-5'000'000'000}), -2147483648);
  // In the right direction they pass.
  EXPECT_EQ(MinInt({-5'000'000'000}), -5'000'000'000);
  EXPECT_EQ(MaxInt({5'000'000'000}), 5'000'000'000);
}

TEST(Math, MeanSumAndDegrees) {
  EXPECT_DOUBLE_EQ(Mean({1, 2, 3, 4}), 2.5);
  // NaN is unequal to itself, so isnan is needed in place of an equality check.
  EXPECT_TRUE(std::isnan(Mean({})));
  EXPECT_DOUBLE_EQ(Sum({1, 2, 3.5}), 6.5);
  EXPECT_EQ(Sum(std::initializer_list<double>{}), 0);
  const std::vector<double> values{0.25, 0.5, 0.25};
  // A vector converts to a span, so this goes through the other overload of Sum.
  EXPECT_DOUBLE_EQ(Sum(values), 1);
  EXPECT_DOUBLE_EQ(DegreesToRadians(180), kPi);
  EXPECT_DOUBLE_EQ(DegreesToRadians(-90), -kPi / 2);
  EXPECT_DOUBLE_EQ(PercentToRadians(1), 2 * kPi);
  // The argument is a fraction of a turn, not a number out of 100: 0.25 is a quarter turn.
  EXPECT_DOUBLE_EQ(PercentToRadians(0.25), kPi / 2);
}

TEST(Math, MinAndMaxSkipsLaterNaNsButKeepsALeadingOne) {
  EXPECT_EQ(MinAndMax({1, 2, 2.5, 2.7, 3, 4, 5, 6, 7, 8}), std::make_pair(1.0, 8.0));
  EXPECT_EQ(MinAndMax(std::initializer_list<double>{}), std::make_pair(0.0, 0.0));
  // The 7 after the NaN must still become the maximum, which shows that the scan goes on past it.
  EXPECT_EQ(MinAndMax({3, -1, kNaN, 7}), std::make_pair(-1.0, 7.0));
  const auto [lo, hi] = MinAndMax({kNaN, 1, 2});
  EXPECT_TRUE(std::isnan(lo));
  EXPECT_TRUE(std::isnan(hi));
  const std::vector<double> values{4, 9, -2};
  EXPECT_EQ(MinAndMax(values), std::make_pair(-2.0, 9.0));
  EXPECT_EQ(MinAndMax(std::span<const double>()), std::make_pair(0.0, 0.0));
}

TEST(Math, GetRoundToForDeltaIsTheTenthOfThePowerOfTenBelow) {
  struct Case {
    double delta;
    double want;
  };
  // The cursor must be strictly below delta. So 1000 passes the cursor 1000, stops at 100 and
  // gives 10, the same as 100.5. At the top, 1e12 stops at the first cursor, 1e10, and gives 1e9,
  // while 1e10 itself goes one step further and gives 1e8.
  const Case cases[] = {
      {10, 0.1},   {1000, 10},  {12345, 1000}, {11, 1}, {2, 0.1}, {1, 0.01}, {0.5, 0.01},
      {1e12, 1e9}, {1e10, 1e8}, {100.5, 10},   {99, 1}, {0, 0},   {-5, 0},   {kNaN, 0},
  };
  for (const Case& c : cases) {
    // EXPECT_DOUBLE_EQ allows a few units in the last place, which leaves room for rounding in the
    // repeated division.
    EXPECT_DOUBLE_EQ(GetRoundToForDelta(c.delta), c.want) << "delta " << c.delta;
  }
  // Small spans walk far down; the repeated division stays close to the power of ten.
  EXPECT_NEAR(GetRoundToForDelta(2e-20) / 1e-21, 1, 1e-9);
}

TEST(Math, RoundUpAndRoundDown) {
  struct Case {
    double value, roundTo, up, down;
  };
  // The pair 0.123 and 0.129 shows that the direction decides, not the nearest multiple: both go
  // up to 0.2 and down to 0.1. The negative rows show that up means toward positive infinity.
  const Case cases[] = {
      {3, 0.01, 3, 3}, {0.123, 0.1, 0.2, 0.1}, {0.129, 0.1, 0.2, 0.1}, {-0.5, 1, -0, -1},
      {17, 5, 20, 15}, {20, 5, 20, 20},        {-17, 5, -15, -20},     {1234, 100, 1300, 1200},
  };
  for (const Case& c : cases) {
    // The tolerance absorbs products such as 2 * 0.1, and it also accepts the negative zero that
    // -0.5 rounds up to.
    EXPECT_NEAR(RoundUp(c.value, c.roundTo), c.up, 1e-12) << c.value << " to " << c.roundTo;
    EXPECT_NEAR(RoundDown(c.value, c.roundTo), c.down, 1e-12) << c.value << " to " << c.roundTo;
  }
  // 3 / 0 is infinite, and 0 times infinity is NaN.
  EXPECT_TRUE(std::isnan(RoundUp(3, 0)));
  EXPECT_TRUE(std::isnan(RoundDown(3, 0)));
}

TEST(Math, AbsIntSaturatesForTheSmallestValue) {
  EXPECT_EQ(AbsInt(-5), 5);
  EXPECT_EQ(AbsInt(5), 5);
  EXPECT_EQ(AbsInt(0), 0);
  EXPECT_EQ(AbsInt(kMax64), kMax64);
  // The most negative value whose negation still fits; it shares its result with the saturated
  // case that follows.
  EXPECT_EQ(AbsInt(kMin64 + 1), kMax64);
  EXPECT_EQ(AbsInt(kMin64), kMax64);
}

TEST(Math, SaturatingArithmeticClampsAtTheLimits) {
  EXPECT_EQ(AddSaturating(2, 3), 5);
  EXPECT_EQ(AddSaturating(kMax64, 1), kMax64);
  EXPECT_EQ(AddSaturating(kMin64, -1), kMin64);
  // Operands of opposite sign cannot overflow a sum, so the exact -1 must come back even from both
  // extremes.
  EXPECT_EQ(AddSaturating(kMax64, kMin64), -1);
  EXPECT_EQ(SubSaturating(2, 3), -1);
  EXPECT_EQ(SubSaturating(kMin64, 1), kMin64);
  // The exact difference is 2^63, one more than the largest int64, so it saturates.
  EXPECT_EQ(SubSaturating(0, kMin64), kMax64);
  EXPECT_EQ(SubSaturating(kMax64, -1), kMax64);
  // Here the exact difference is 2^63 - 1, which just fits: the limit is reached without clamping.
  EXPECT_EQ(SubSaturating(-1, kMin64), kMax64);
}

TEST(Math, RadianAddKeepsTheDividendsSign) {
  // Hides the header's constant of the same name, so the expected values rest on a number written
  // here.
  constexpr double kTwoPi = 6.283185307179586;
  struct Case {
    double base, delta, want;
  };
  const Case cases[] = {
      {6, 1, std::fmod(7, kTwoPi)},               // about 0.717
      {1, -2, kTwoPi - 1},                        // about 5.283
      {1, 2, 3},                                  // in range: unchanged
      {kTwoPi, 0, kTwoPi},                        // exactly 2 pi stays
      {0, 0, 0},                                  //
      {0, -10, std::fmod(-10 + kTwoPi, kTwoPi)},  // below -2 pi: stays negative
      {20, 0, std::fmod(20, kTwoPi)},             //
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RadianAdd(c.base, c.delta), c.want) << c.base << " + " << c.delta;
  }
  EXPECT_NEAR(RadianAdd(6, 1), 0.717, 1e-3);
  EXPECT_NEAR(RadianAdd(1, -2), 5.283, 1e-3);
  // One added turn brings -10 only to about -3.717, and std::fmod keeps that sign.
  EXPECT_LT(RadianAdd(0, -10), 0);
  EXPECT_TRUE(std::isnan(RadianAdd(kNaN, 1)));
  // Infinity is above 2 pi, so it reaches std::fmod, which gives NaN for an infinite dividend.
  EXPECT_TRUE(std::isnan(RadianAdd(std::numeric_limits<double>::infinity(), 1)));
}

TEST(Math, CirclePointStartsStraightUpAndTurnsClockwise) {
  struct Case {
    double theta;
    std::int64_t x, y;
  };
  // At the quarter turns the sine or cosine that should be 0 may come out as a tiny residue;
  // truncation removes it, so exact integers can be expected. At pi / 4 the offset 35.36 becomes
  // 35 on both axes.
  const Case cases[] = {
      {0, 100, 50},           {kPi / 2, 150, 100}, {kPi, 100, 150},
      {3 * kPi / 2, 50, 100}, {kPi / 4, 135, 65},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CirclePoint(100, 100, 50, c.theta), std::make_pair(c.x, c.y)) << c.theta;
  }
  // Radii far beyond the integer range saturate instead of overflowing.
  EXPECT_EQ(CirclePoint(0, 0, 1e300, kPi / 2).first, kMax64);
  // Two steps saturate: the offset becomes kMax64, and -10 minus that falls below kMin64.
  EXPECT_EQ(CirclePoint(0, -10, 1e300, 0).second, kMin64);
  // A NaN offset truncates to 0, so the result is the centre.
  EXPECT_EQ(CirclePoint(0, 0, kNaN, 0), std::make_pair(std::int64_t{0}, std::int64_t{0}));
}

TEST(Math, RotateCoordinateTruncatesTheRotatedOffset) {
  struct Case {
    std::int64_t cx, cy, x, y;
    double theta;
    std::int64_t rx, ry;
  };
  // In the second row the offset (5, -5) turns to about (7.07, 0), which truncates to (7, 0) and
  // gives (17, 10).
  const Case cases[] = {
      {10, 10, 5, 5, kPi / 4, 10, 3},    // offset (-7.07 turned to ~0, -7.07)
      {10, 10, 15, 5, kPi / 4, 17, 10},  //
      {0, 0, 10, 0, kPi / 2, 0, 10},     // +x turns to +y (down): clockwise on screen
      {0, 0, 10, 0, kPi, -10, 0},        //
      {5, 5, 5, 5, 1.234, 5, 5},         // the centre stays
      {0, 0, 3, 4, 0, 3, 4},             //
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RotateCoordinate(c.cx, c.cy, c.x, c.y, c.theta), std::make_pair(c.rx, c.ry))
        << c.x << "," << c.y << " about " << c.cx << "," << c.cy << " by " << c.theta;
  }
  // Extreme coordinates saturate rather than overflow.
  EXPECT_EQ(RotateCoordinate(kMax64, 0, 0, 0, kPi).first, kMax64);
}

TEST(Math, LinesIntersectIncludesEndPointsAndExcludesParallels) {
  struct Case {
    // Each segment is stored as x0, y0, x1, y1, the order in which LinesIntersect takes them.
    double l0[4];
    double l1[4];
    bool want;
  };
  // Both positions must lie in 0 to 1. The segment at x = 11 is met at 0.5 of its own length but
  // at 1.1 of the first one, so it misses. The one starting at (5, 1) would be met at -1/9 of its
  // length. The T crossing has 1/11 and 0.5, so it counts. The degenerate row divides 0 by 0, and
  // the NaN fails the test.
  const Case cases[] = {
      {{0, 0, 10, 10}, {0, 10, 10, 0}, true},   // crossing
      {{0, 0, 10, 0}, {0, 5, 10, 5}, false},    // parallel
      {{0, 0, 10, 0}, {10, 0, 10, 10}, true},   // touching at an end
      {{0, 0, 10, 0}, {5, 0, 15, 0}, false},    // collinear overlap counts as parallel
      {{0, 0, 10, 0}, {11, -5, 11, 5}, false},  // misses beyond the end
      {{0, 0, 10, 0}, {5, 1, 5, 10}, false},    // would meet only if extended
      {{0, 0, 10, 0}, {5, -1, 5, 10}, true},    // T crossing
      {{0, 0, 0, 0}, {0, 0, 0, 0}, false},      // degenerate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        LinesIntersect(c.l0[0], c.l0[1], c.l0[2], c.l0[3], c.l1[0], c.l1[1], c.l1[2], c.l1[3]),
        c.want)
        << c.l0[0] << "," << c.l0[1] << "-" << c.l0[2] << "," << c.l0[3] << " vs " << c.l1[0] << ","
        << c.l1[1] << "-" << c.l1[2] << "," << c.l1[3];
  }
}

}  // namespace
}  // namespace tickmark::util::Math
