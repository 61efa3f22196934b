/*
 * Checks CeilInt, which does without std::ceil, against TruncInt applied to std::ceil itself. One
 * test runs both on edge values around zero and the int limits, then on a sweep of ordinary
 * fractions.
 */
#include "tickmark/util/internal/convert.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tickmark::util {
namespace {

TEST(Convert, CeilIntIsTruncIntOfCeil) {
  // Both int limits are exact as doubles, and so are the halves beside them. For kMax - 0.5
  // CeilInt truncates to 2147483646 and adds 1; for kMax + 0.5 it must not add, as the int would
  // overflow.
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  const double cases[] = {0.0,
                          -0.0,
                          0.25,
                          -0.25,
                          1,
                          -1,
                          1.5,
                          -1.5,
                          571.43,
                          -142.86,
                          std::numeric_limits<double>::denorm_min(),
                          -std::numeric_limits<double>::denorm_min(),
                          kMax - 1.5,
                          kMax - 0.5,
                          kMax,
                          kMax + 0.5,
                          kMin + 0.5,
                          kMin,
                          kMin - 0.5,
                          1e300,
                          -1e300,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  for (const double v : cases) {
    // The comparison is between ints, so the NaN entry can match: both sides turn it into 0.
    EXPECT_EQ(CeilInt(v), TruncInt(std::ceil(v))) << v;
  }
  for (int i = -4000; i <= 4000; ++i) {
    const double v = i * 0.37;
    EXPECT_EQ(CeilInt(v), TruncInt(std::ceil(v))) << v;
  }
}

}  // namespace
}  // namespace tickmark::util
