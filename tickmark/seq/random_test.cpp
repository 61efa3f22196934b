/*
 * Checks that draws stay inside the range their bounds imply, that equal seeds replay equal
 * sequences and that the index plays no part in a draw. The clock-seeded calls assert only ranges,
 * lengths and unset bounds; the other generators have fixed seeds, so their outcomes repeat from
 * run to run.
 */
#include "tickmark/seq/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "tickmark/seq/seq.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::seq {
namespace {

TEST(Random, ValuesWithMaxLieInZeroToMax) {
  const std::vector<double> values = RandomValuesWithMax(100, 1024);
  ASSERT_EQ(values.size(), 100u);
  for (const double v : values) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 1024);
  }
  EXPECT_TRUE(RandomValuesWithMax(0, 10).empty());
  EXPECT_TRUE(RandomValuesWithMax(-5, 10).empty());
}

TEST(Random, BoundsShapeTheDraw) {
  struct Case {
    const char* name;
    Random random;
    double lo, hi;  // every value in [lo, hi)
  };
  // The setters return a reference to the temporary Random, and each Case copies it before that
  // temporary is destroyed.
  std::vector<Case> cases = {
      {"no bounds", Random(1), 0, 1},
      {"max only", Random(2).WithMax(50), 0, 50},
      {"min only adds to u", Random(3).WithMin(5), 5, 6},
      {"both", Random(4).WithMin(10).WithMax(20), 10, 20},
      {"both reversed: min plus the distance", Random(5).WithMin(20).WithMax(10), 20, 30},
      {"negative max", Random(6).WithMax(-8), -8, 0.0000001},
  };
  for (auto& c : cases) {
    for (int i = 0; i < 1000; ++i) {
      const double v = c.random.GetValue(0);
      ASSERT_GE(v, c.lo) << c.name;
      // The negative-max case draws in (-8, 0]; its tiny positive hi lets this strict check accept
      // a draw of 0.
      ASSERT_LT(v, c.hi) << c.name;
    }
  }
}

TEST(Random, IsDeterministicForASeedAndDrawsAfreshOnEveryRead) {
  Random a(42), b(42), c(43);
  std::vector<double> va, vb, vc;
  for (int i = 0; i < 20; ++i) {
    va.push_back(a.GetValue(0));  // the same index each time: still new draws
    vb.push_back(b.GetValue(7));
    vc.push_back(c.GetValue(0));
  }
  EXPECT_EQ(va, vb);
  EXPECT_NE(va, vc);
  EXPECT_EQ(std::adjacent_find(va.begin(), va.end()), va.end());
  EXPECT_EQ(RandomValuesWithMax(50, 3, 9), RandomValuesWithMax(50, 3, 9));
}

TEST(Random, LenIsTheLimitOrUnbounded) {
  EXPECT_EQ(Random(1).Len(), Unbounded);
  EXPECT_EQ(NewRandom().Len(), Unbounded);
  EXPECT_EQ(Random(1).WithLen(7).Len(), 7);
  EXPECT_EQ(Random(1).WithLen(-3).Len(), 0);
  EXPECT_FALSE(NewRandom().Max().has_value());
  EXPECT_EQ(Random(1).WithMax(3).Max(), 3);
}

TEST(Random, DrawsAreUniform) {
  Random r(2024);
  std::array<int, 10> deciles{};
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i)
    ++deciles[util::Trunc<std::size_t>(r.GetValue(0) * 10)];
  for (const int count : deciles) {
    // Each decile expects 10000 draws, so a count must lie between 9500 and 10500, more than five
    // standard deviations either side.
    EXPECT_GT(count, kDraws / 10 * 0.95);
    EXPECT_LT(count, kDraws / 10 * 1.05);
  }
}

}  // namespace
}  // namespace tickmark::seq
