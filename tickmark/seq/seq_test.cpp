/*
 * Builds sequences over arrays, buffers, progressions and random draws, then checks the
 * statistics, the ways a Seq holds its provider, and the errors for bad indexes and unbounded
 * lengths. Known inputs are compared with worked results; the ownership and random cases instead
 * change or reread the provider to show that a Seq keeps no values of its own.
 */
#include "tickmark/seq/seq.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tickmark/error.hpp"
#include "tickmark/seq/array.hpp"
#include "tickmark/seq/buffer.hpp"
#include "tickmark/seq/linear.hpp"
#include "tickmark/seq/random.hpp"

namespace tickmark::seq {
namespace {

using ::testing::ElementsAre;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Seq, StatisticsOfKnownSequences) {
  struct Case {
    std::vector<double> values;
    double sum, average, variance, first, last, min, max, median;
  };
  // Variances divide by the full count: 1, 2, 3, 4 has squared deviations 2.25 + 0.25 + 0.25 +
  // 2.25 = 5, and 5 / 4 is 1.25. The six-value row sorts to 0, 1, 4, 4, 4, 9, so its median is the
  // mean of 4 and 4.
  const std::vector<Case> cases = {
      {{1, 2, 3, 4}, 10, 2.5, 1.25, 1, 4, 1, 4, 2.5},
      {{3, 1, 2}, 6, 2, 2.0 / 3, 3, 2, 1, 3, 2},
      {{-5}, -5, -5, 0, -5, -5, -5, -5, -5},
      {{4, 4, 1, 9, 4, 0}, 22, 22.0 / 6, 74.0 / 9, 4, 0, 0, 9, 4},
      {{}, 0, 0, 0, 0, 0, 0, 0, 0},  // empty: 0 for everything
  };
  for (const auto& c : cases) {
    const Seq s = New(Array(c.values));
    SCOPED_TRACE(testing::PrintToString(c.values));
    EXPECT_EQ(s.Len(), static_cast<int>(c.values.size()));
    EXPECT_EQ(s.Array(), c.values);
    EXPECT_DOUBLE_EQ(s.Sum(), c.sum);
    EXPECT_DOUBLE_EQ(s.Average(), c.average);
    EXPECT_DOUBLE_EQ(s.Variance(), c.variance);
    EXPECT_DOUBLE_EQ(s.StdDev(), std::sqrt(c.variance));
    EXPECT_EQ(s.First(), c.first);
    EXPECT_EQ(s.Last(), c.last);
    EXPECT_EQ(s.Min(), c.min);
    EXPECT_EQ(s.Max(), c.max);
    EXPECT_EQ(s.MinMax(), std::make_pair(c.min, c.max));
    EXPECT_DOUBLE_EQ(s.Median(), c.median);
  }
}

TEST(Seq, MedianOfEvenCountDoesNotOverflow) {
  // (a + b) / 2 would overflow to infinity here.
  EXPECT_DOUBLE_EQ(New(Array{1e308, 1.5e308}).Median(), 1.25e308);
  // Sorted: -1.7e308, -1.5e308, 0, 9; the midpoint of the middle pair, -1.5e308 and 0, is
  // -0.75e308.
  EXPECT_DOUBLE_EQ(New(Array{-1.7e308, 0, -1.5e308, 9}).Median(), -0.75e308);
}

TEST(Seq, NaNsAreSkippedByMinMaxAndSortLastForTheMedian) {
  const Seq s = New(Array{kNaN, 3, kNaN, 1});
  EXPECT_EQ(s.MinMax(), std::make_pair(1.0, 3.0));
  // Sorted: 1, 3, NaN, NaN; the middle pair is 3 and NaN.
  EXPECT_TRUE(std::isnan(s.Median()));
  EXPECT_EQ(New(Array{kNaN, 5, 1}).Median(), 5);
  EXPECT_TRUE(std::isnan(New(Array{kNaN, kNaN}).Min()));
}

TEST(Seq, OwnsTemporariesAndBorrowsNamedProviders) {
  // A temporary moved in outlives its full expression.
  const Seq owned = New(Array{1, 2});
  EXPECT_EQ(owned.Sum(), 3);

  // A named provider is read live, not copied.
  Buffer window;
  const Seq borrowed = New(window);
  // Both values arrive after the Seq was made, so the average (4 + 6) / 2 = 5 is right only if
  // each call goes back to the buffer.
  window.Enqueue(4);
  window.Enqueue(6);
  EXPECT_EQ(borrowed.Len(), 2);
  EXPECT_EQ(borrowed.Average(), 5);

  const Seq shared = New(std::make_shared<Linear>(0, 4, 2));
  EXPECT_THAT(shared.Array(), ElementsAre(0, 2, 4));
  const Seq copy = shared;
  EXPECT_EQ(copy.Last(), 4);
  // A named Seq selects the borrowing overload, so this one forwards through copy to the shared
  // Linear.
  EXPECT_EQ(New(copy).Sum(), 6);  // a Seq is a provider too

  EXPECT_EQ(New(std::shared_ptr<const Provider>()).Len(), 0);
  EXPECT_EQ(Seq().Sum(), 0);
}

TEST(Seq, ReadsTheProviderAfreshForEveryStatistic) {
  Random r(11);
  r.WithLen(10);
  const Seq s = New(r);
  // Each call takes its own run of ten draws from r, so the two results differ; the fixed seed
  // keeps that outcome repeatable.
  EXPECT_NE(s.Sum(), s.Sum());
  EXPECT_NE(s.Array(), s.Array());
}

TEST(Seq, RefusesIndexesOutsideTheSequence) {
  struct Case {
    Seq seq;
    int index;
    const char* want;
  };
  const std::vector<Case> cases = {
      {New(Array{1, 2, 3, 4}), 4, "index 4 out of range [0, 4)"},
      {New(Array{1, 2, 3, 4}), -1, "index -1 out of range [0, 4)"},
      {Seq(), 0, "index 0 out of range [0, 0)"},
      {New(NewBufferWithCapacity(0)), 0, "index 0 out of range [0, 0)"},
  };
  for (const auto& c : cases) {
    try {
      (void)c.seq.GetValue(c.index);
      ADD_FAILURE() << "expected an Error for " << c.want;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.want);
    }
  }
}

TEST(Seq, UnboundedSequencesCannotBecomeArrays) {
  try {
    (void)New(Random(1)).Array();
    FAIL() << "expected an Error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "cannot make an array of an unbounded sequence");
  }
  // Median() first copies the values through Array(), so it meets the same refusal; the step of 0
  // between distinct ends makes the length Unbounded.
  EXPECT_THROW((void)New(Linear(0, 1, 0)).Median(), Error);
  // Read value by value, an unbounded sequence is fine.
  EXPECT_EQ(New(Linear(0, 1, 0)).GetValue(1000), 0);
}

}  // namespace
}  // namespace tickmark::seq
