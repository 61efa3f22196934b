/*
 * Checks how a list of labelled values becomes shares of its sum, from everyday numbers to sums
 * that overflow, vanish or are not finite. The same shares come out in two forms, as plain doubles
 * and as a shorter list that keeps style and label, and one test holds the two against each other.
 * A small helper pulls the numbers out of the list form so that both can be matched alike.
 */
#include "tickmark/chart/value.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tickmark/testing/pie_values_test.hpp"

namespace tickmark {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

using testing::SevenSlices;

std::vector<double> SharesOf(const Values& vs) {
  std::vector<double> out;
  for (const auto& v : vs)
    out.push_back(v.Value);
  return out;
}

TEST(Values, ValuesKeepsOrderAndLength) {
  EXPECT_THAT(SevenSlices().Values(), ElementsAre(10, 9, 8, 7, 6, 5, 2));
  EXPECT_TRUE(Values{}.Values().empty());
}

TEST(Values, SharesAreRoundedDownToTenThousandths) {
  const Values seven = SevenSlices();
  const std::vector<double> normalized = seven.ValuesNormalized();
  // Fatal, because front and back of an empty vector are undefined.
  ASSERT_EQ(normalized.size(), 7u);
  EXPECT_DOUBLE_EQ(normalized.front(), 0.2127);  // 10 / 47 = 0.21276...
  EXPECT_DOUBLE_EQ(normalized.back(), 0.0425);   // 2 / 47 = 0.04255...

  const Values shares = seven.Normalize();
  ASSERT_EQ(shares.size(), 7u);
  EXPECT_THAT(SharesOf(shares), Pointwise(DoubleNear(1e-12), normalized));
  double sum = 0;
  for (double s : normalized)
    sum += s;
  // The shares are 0.2127, 0.1914, 0.1702, 0.1489, 0.1276, 0.1063 and 0.0425; rounding each down
  // loses 0.0004 in total.
  EXPECT_NEAR(sum, 0.9996, 1e-9);
}

TEST(Values, NormalizeDropsValuesThatAreNotPositiveButCountsThemInTheSum) {
  struct Case {
    const char* name;
    Values in;
    std::vector<const char*> labels;
    std::vector<double> shares;
  };
  const std::vector<Case> cases = {
      {"negative in the total",
       {{.Label = "a", .Value = 5}, {.Label = "b", .Value = -1}},
       {"a"},
       {1.25}},
      {"zero dropped",
       {{.Label = "a", .Value = 5}, {.Label = "b", .Value = 0}, {.Label = "c", .Value = 5}},
       {"a", "c"},
       {0.5, 0.5}},
      {"all zero", {{.Value = 0}, {.Value = 0}}, {}, {}},
      {"all negative", {{.Value = -1}, {.Value = -2}}, {}, {}},
      {"empty", {}, {}, {}},
  };
  // In the first case the sum is 5 - 1 = 4, and 5 / 4 = 1.25. The all-zero case has a sum of 0 but
  // divides nothing, since a share is computed only for an element that is kept.
  for (const auto& c : cases) {
    const Values out = c.in.Normalize();
    // Fatal, because the loop indexes labels and shares by the positions of out.
    ASSERT_EQ(out.size(), c.labels.size()) << c.name;
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].Label, c.labels[i]) << c.name;
      EXPECT_DOUBLE_EQ(out[i].Value, c.shares[i]) << c.name;
    }
  }
}

TEST(Values, NormalizeKeepsStyleAndLabel) {
  const Style style{.StrokeWidth = 2, .FillColor = {1, 2, 3, 255}};
  const Values out = Values{{.Style = style, .Label = "x", .Value = 3}}.Normalize();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Style.FillColor, style.FillColor);
  EXPECT_EQ(out[0].Style.StrokeWidth, 2);
  EXPECT_EQ(out[0].Label, "x");
  EXPECT_EQ(out[0].Value, 1.0);  // exactly one: a single value is a whole turn
}

TEST(Values, HugeFiniteValuesStillGetTheirShares) {
  const double big = std::numeric_limits<double>::max();
  // The plain sum overflows to infinity; the shares are taken of scaled values instead.
  const Values vs{{.Value = big}, {.Value = big}, {.Value = 1}};
  EXPECT_THAT(vs.ValuesNormalized(), ElementsAre(0.5, 0.5, 0));
  // The value 1 stays in the list with a share of 0: elements are dropped by their value, before
  // rounding, and not by their share.
  EXPECT_THAT(SharesOf(vs.Normalize()), ElementsAre(0.5, 0.5, 0));
  // One enormous value among tiny ones: the tiny ones round down to no share.
  EXPECT_THAT(Values({{.Value = 1e300}, {.Value = 1e-300}}).ValuesNormalized(),
              ElementsAre(1.0, 0.0));
}

TEST(Values, NonFiniteAndZeroSumsGiveNonFiniteShares) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> zeroSum = Values{{.Value = 5}, {.Value = -5}}.ValuesNormalized();
  EXPECT_TRUE(std::isinf(zeroSum[0]) && zeroSum[0] > 0);
  EXPECT_TRUE(std::isinf(zeroSum[1]) && zeroSum[1] < 0);
  // One NaN makes the sum NaN, and with it the share of the ordinary 5.
  const std::vector<double> withNaN = Values{{.Value = 5}, {.Value = nan}}.ValuesNormalized();
  EXPECT_TRUE(std::isnan(withNaN[0]));
  // The sum is infinite, so 5 / inf is 0 while inf / inf is NaN. No scaling is tried, because not
  // every value is finite.
  const std::vector<double> withInf = Values{{.Value = 5}, {.Value = inf}}.ValuesNormalized();
  EXPECT_EQ(withInf[0], 0);
  EXPECT_TRUE(std::isnan(withInf[1]));
}

}  // namespace
}  // namespace tickmark
