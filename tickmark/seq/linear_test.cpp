#include "tickmark/seq/linear.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "tickmark/error.hpp"

namespace tickmark::seq {
namespace {

using ::testing::DoubleEq;
using ::testing::ElementsAre;
using ::testing::Pointwise;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Range, RunsFromStartToEndInEitherDirection) {
  struct Case {
    double start, end, step;
    std::vector<double> want;
  };
  const std::vector<Case> cases = {
      {1, 10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {10, 1, 1, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {5, 5, 1, {5}},
      {0, 10, 3, {0, 3, 6, 9}},
      {10, 0, 3, {10, 7, 4, 1}},
      {0, 1, 0.25, {0, 0.25, 0.5, 0.75, 1}},
      {-2, 2, 1.5, {-2, -0.5, 1}},
      {0, 10, -3, {0, 3, 6, 9}},  // the step is a magnitude
      {5, 5, 0, {5}},             // a zero step between equal ends is the one value
      {0, 0.5, 1, {0}},           // the step overshoots: the start alone
  };
  for (const auto& c : cases) {
    EXPECT_THAT(RangeWithStep(c.start, c.end, c.step), Pointwise(DoubleEq(), c.want))
        << "start " << c.start << " end " << c.end << " step " << c.step;
  }
  EXPECT_THAT(Range(1, 4), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(Range(-1, -3), ElementsAre(-1, -2, -3));
}

TEST(Linear, LenTruncatesTheStepCountPlusOne) {
  struct Case {
    double start, end, step;
    int want;
  };
  const std::vector<Case> cases = {
      {0, 10, 3, 4},
      {0, 9, 3, 4},
      {0, 8.999, 3, 3},
      {10, 1, 1, 10},
      {0, 0.3, 0.1, 3},  // 0.3 / 0.1 is 2.9999999999999996: 0.3 itself is not reached
      {kNaN, 1, 1, 1},
      {0, kNaN, 1, 1},
      {0, 1, kNaN, 1},
      {0, 1, 0, Unbounded},            // never arrives
      {0, kInf, 1, Unbounded},         // nor does this
      {0, 3e9, 1, Unbounded},          // more values than an int can count
      {0, 2147483645, 1, 2147483646},  // the most a bounded progression holds
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Linear(c.start, c.end, c.step).Len(), c.want)
        << "start " << c.start << " end " << c.end << " step " << c.step;
  }
}

TEST(Linear, KeepsItsFieldsAndComputesAnyIndex) {
  const Linear up(2, 8, -2);
  EXPECT_EQ(up.Start(), 2);
  EXPECT_EQ(up.End(), 8);
  EXPECT_EQ(up.Step(), -2);
  EXPECT_EQ(up.GetValue(3), 8);
  EXPECT_EQ(up.GetValue(10), 22);  // beyond Len(): the formula, not a read
  EXPECT_EQ(Linear(8, 2, 2).GetValue(3), 2);
}

TEST(Range, RefusesToMaterialiseAnUnboundedProgression) {
  for (const auto& [start, end, step] :
       {std::tuple{0.0, 1.0, 0.0}, std::tuple{0.0, kInf, 1.0}, std::tuple{-kInf, 0.0, 1.0}}) {
    try {
      (void)RangeWithStep(start, end, step);
      ADD_FAILURE() << "expected an Error for " << start << ", " << end << ", " << step;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "cannot make an array of an unbounded sequence");
    }
  }
}

}  // namespace
}  // namespace tickmark::seq
