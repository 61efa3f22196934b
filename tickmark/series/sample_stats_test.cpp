/*
 * Runs the histogram, percentile and box plot functions over shared constant samples and compares
 * the results with literal tables, with a small sorting reference, or with the error they must
 * raise. Most tests build a table of cases and loop over it, labelling each check so that a
 * failure shows its case. Histogram cases pass samples and a rule to BinSamples, whose bins also
 * feed DensityOf. Edges, counts, percentiles and quartiles are compared exactly, so even reordered
 * floating-point arithmetic can fail a test. Densities, means and notches allow a few units of
 * rounding.
 */
#include "tickmark/series/sample_stats.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tickmark/error.hpp"

namespace tickmark {
namespace {

using ::testing::DoubleEq;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Pointwise;

// Samples chosen for their edge cases: ties on bin edges (kSkewed, kTenths, whose 0.6 edge is not
// 0.6), a single value, heavy tails whose automatic bins follow Freedman-Diaconis (kSkewed,
// kHeavyTail, kWide) or Sturges (kNormal, kTenths). The expected edges, counts and percentiles
// were computed once with numpy.histogram and numpy.percentile and are kept here as literals.
const std::vector<double> kSkewed = {1.0, 2.0, 2.0, 3.0, 3.0, 3.0, 4.0, 4.0, 5.0, 10.0};
// Sturges gives log2(23) + 1, about 5.5, rounded up to 6 bins. The range 7.68 - 1.2 = 6.48 then
// makes each automatic bin 1.08 wide.
const std::vector<double> kNormal = {5.0,  5.6,  4.45, 3.22, 4.09, 3.02, 5.12, 7.68,
                                     4.02, 3.76, 5.98, 5.71, 5.21, 3.14, 4.94, 6.39,
                                     2.31, 4.08, 1.2,  2.42, 1.32, 4.53, 2.47};
// With no spread the range is widened by 0.5 on each side, to 6.5 and 7.5. A width of 0.75 then
// needs two bins and ends at 8.0, past the widened range.
const std::vector<double> kSingle = {7.0};
// In the automatic case the sample 0.6 lies just below the edge 0.6000000000000001, so it joins
// 0.4 and 0.5 in the third bin. That leaves 0.7 alone in the fourth, giving counts 2, 2, 3, 1, 3.
const std::vector<double> kTenths = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
const std::vector<double> kHeavyTail = {-3.5, -1.0, -0.25, 0.0, 0.0, 0.125,
                                        0.5,  1.0,  1.0,   2.0, 6.0, 9.0};
// The interquartile range is 1.34375, so Freedman-Diaconis gives a width of 2 * 1.34375 /
// cbrt(60), about 0.686. The range of 12.886 needs 19 such bins, which are then shrunk to fit it
// exactly.
const std::vector<double> kWide = {
    3.09,   -1.058, -0.34,  -0.458, -1.451, -0.183, 0.015,  -0.625, 2.5,    1.836, 0.782,  1.287,
    0.234,  -1.206, 1.167,  1.391,  0.517,  -0.801, 0.633,  0.118,  -3.793, 1.135, 3.587,  -0.692,
    -1.311, 0.624,  0.551,  -0.535, -0.791, 1.354,  -0.003, 0.285,  -0.197, 0.16,  0.107,  7.523,
    -0.549, 0.869,  -1.699, 0.349,  0.811,  0.496,  -0.336, 0.865,  0.792,  0.234, -1.235, 0.42,
    0.358,  -2.175, -1.127, -0.266, -0.125, 9.093,  -0.514, 0.809,  2.093,  1.199, 0.535,  -0.403};

// Each sample set goes through the four kinds of rule: automatic, bin count, bin width and
// explicit edges. With a fixed width the bins start at the smallest sample and the last edge may
// pass the largest: kHeavyTail spans 12.5, which takes 17 bins of 0.75 and ends at 9.25 rather
// than 9.
TEST(BinSamples, MatchesTheReferenceEdgesAndCountsExactly) {
  struct Case {
    std::string name;
    // A reference, so every row must name a vector that outlives the table. A temporary written in
    // a row would be gone before the loop reads it.
    const std::vector<double>& samples;
    // An empty rule selects automatic bins; otherwise a row sets one of Count, Width or Edges.
    BinRule rule;
    std::vector<double> edges;
    // One entry per bin, so always one fewer than the edges.
    std::vector<double> counts;
  };
  // Bins include their lower edge and exclude their upper one, except the last, which includes
  // both. In the first row 1, 2, 2 fall below 2.5; 3, 3, 3 below 4; 4, 4, 5 below 5.5; and 10
  // closes the last bin.
  const std::vector<Case> cases{
      {"kSkewed auto",
       kSkewed,
       {},
       {1.0, 2.5, 4.0, 5.5, 7.0, 8.5, 10.0},
       {3.0, 3.0, 3.0, 0.0, 0.0, 1.0}},
      {"kSkewed count 4",
       kSkewed,
       {.Count = 4},
       {1.0, 3.25, 5.5, 7.75, 10.0},
       {6.0, 3.0, 0.0, 1.0}},
      {"kSkewed width 0.75",
       kSkewed,
       {.Width = 0.75},
       {1.0, 1.75, 2.5, 3.25, 4.0, 4.75, 5.5, 6.25, 7.0, 7.75, 8.5, 9.25, 10.0},
       {1.0, 2.0, 3.0, 0.0, 2.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0}},
      {"kSkewed edges",
       kSkewed,
       {.Edges = {0, 1, 2.5, 4, 6}},
       {0.0, 1.0, 2.5, 4.0, 6.0},
       {0.0, 3.0, 3.0, 3.0}},
      {"kNormal auto",
       kNormal,
       {},
       {1.2, 2.28, 3.3599999999999994, 4.4399999999999995, 5.52, 6.6, 7.68},
       {2.0, 6.0, 4.0, 6.0, 4.0, 1.0}},
      {"kNormal count 4",
       kNormal,
       {.Count = 4},
       {1.2, 2.82, 4.4399999999999995, 6.06, 7.68},
       {5.0, 7.0, 9.0, 2.0}},
      {"kNormal width 0.75",
       kNormal,
       {.Width = 0.75},
       {1.2, 1.95, 2.7, 3.45, 4.2, 4.95, 5.7, 6.45, 7.2, 7.95},
       {2.0, 3.0, 3.0, 4.0, 3.0, 4.0, 3.0, 0.0, 1.0}},
      {"kNormal edges",
       kNormal,
       {.Edges = {0, 1, 2.5, 4, 6}},
       {0.0, 1.0, 2.5, 4.0, 6.0},
       {0.0, 5.0, 4.0, 12.0}},
      {"kSingle auto", kSingle, {}, {6.5, 7.5}, {1.0}},
      {"kSingle count 4", kSingle, {.Count = 4}, {6.5, 6.75, 7.0, 7.25, 7.5}, {0.0, 0.0, 1.0, 0.0}},
      {"kSingle width 0.75", kSingle, {.Width = 0.75}, {6.5, 7.25, 8.0}, {1.0, 0.0}},
      {"kSingle edges",
       kSingle,
       {.Edges = {0, 1, 2.5, 4, 6}},
       {0.0, 1.0, 2.5, 4.0, 6.0},
       {0.0, 0.0, 0.0, 0.0}},
      {"kTenths auto",
       kTenths,
       {},
       {0.0, 0.2, 0.4, 0.6000000000000001, 0.8, 1.0},
       {2.0, 2.0, 3.0, 1.0, 3.0}},
      {"kTenths count 4", kTenths, {.Count = 4}, {0.0, 0.25, 0.5, 0.75, 1.0}, {3.0, 2.0, 3.0, 3.0}},
      {"kTenths width 0.75", kTenths, {.Width = 0.75}, {0.0, 0.75, 1.5}, {8.0, 3.0}},
      {"kTenths edges",
       kTenths,
       {.Edges = {0, 1, 2.5, 4, 6}},
       {0.0, 1.0, 2.5, 4.0, 6.0},
       {10.0, 1.0, 0.0, 0.0}},
      {"kHeavyTail auto",
       kHeavyTail,
       {},
       {-3.5, -2.3636363636363633, -1.227272727272727, -0.09090909090909083, 1.0454545454545459,
        2.1818181818181825, 3.3181818181818183, 4.454545454545455, 5.590909090909092,
        6.727272727272728, 7.863636363636365, 9.0},
       {1.0, 0.0, 2.0, 6.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 1.0}},
      {"kHeavyTail count 4",
       kHeavyTail,
       {.Count = 4},
       {-3.5, -0.375, 2.75, 5.875, 9.0},
       {2.0, 8.0, 0.0, 2.0}},
      {"kHeavyTail width 0.75",
       kHeavyTail,
       {.Width = 0.75},
       {-3.5, -2.75, -2.0, -1.25, -0.5, 0.25, 1.0, 1.75, 2.5, 3.25, 4.0, 4.75, 5.5, 6.25, 7.0, 7.75,
        8.5, 9.25},
       {1.0, 0.0, 0.0, 1.0, 4.0, 1.0, 2.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}},
      {"kHeavyTail edges",
       kHeavyTail,
       {.Edges = {0, 1, 2.5, 4, 6}},
       {0.0, 1.0, 2.5, 4.0, 6.0},
       {4.0, 3.0, 0.0, 1.0}},
      {"kWide auto",
       kWide,
       {},
       {-3.793,
        -3.1147894736842106,
        -2.436578947368421,
        -1.7583684210526318,
        -1.0801578947368422,
        -0.4019473684210526,
        0.27626315789473654,
        0.9544736842105266,
        1.6326842105263157,
        2.310894736842105,
        2.989105263157895,
        3.667315789473684,
        4.345526315789473,
        5.023736842105262,
        5.701947368421053,
        6.3801578947368425,
        7.058368421052632,
        7.736578947368421,
        8.414789473684209,
        9.093},
       {1.0, 0.0, 1.0, 6.0, 10.0, 13.0, 16.0, 6.0, 2.0, 1.0, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0,
        1.0}},
      {"kWide count 4",
       kWide,
       {.Count = 4},
       {-3.793, -0.5715000000000003, 2.6499999999999995, 5.8715, 9.093},
       {13.0, 43.0, 2.0, 2.0}},
      {"kWide width 0.75",
       kWide,
       {.Width = 0.75},
       {-3.793, -3.043, -2.293, -1.5430000000000001, -0.7930000000000001, -0.04300000000000015,
        0.7069999999999999, 1.4569999999999999, 2.207, 2.957, 3.707, 4.457, 5.207, 5.957, 6.707,
        7.457, 8.207, 8.957, 9.707},
       {1.0, 0.0, 2.0, 7.0, 14.0, 17.0, 12.0, 2.0, 1.0, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0,
        1.0}},
      {"kWide edges",
       kWide,
       {.Edges = {0, 1, 2.5, 4, 6}},
       {0.0, 1.0, 2.5, 4.0, 6.0},
       {22.0, 8.0, 3.0, 0.0}},
  };
  for (const Case& c : cases) {
    const Bins bins = BinSamples(c.samples, c.rule);
    // Vector equality without tolerance: an edge of 3.36 would fail where 3.3599999999999994 is
    // expected. Rounding matters because it decides the bin of a sample lying on an edge.
    EXPECT_EQ(bins.Edges, c.edges) << c.name;
    EXPECT_EQ(bins.Counts, c.counts) << c.name;
  }
}

// A density is the bin's count divided by the counted total times the bin's width. For kSkewed in
// 4 bins the first is 6 / (10 * 2.25) = 0.2667. With explicit edges the sample 10 lies outside, so
// the total is 9 and the second bin gives 3 / (9 * 1.5) = 0.2222.
TEST(BinSamples, DensityAreasSumToOne) {
  struct Case {
    std::string name;
    const std::vector<double>& samples;
    BinRule rule;
    std::vector<double> density;
  };
  const std::vector<Case> cases{
      {"kSkewed count 4",
       kSkewed,
       {.Count = 4},
       {0.26666666666666666, 0.13333333333333333, 0.0, 0.04444444444444444}},
      {"kSkewed edges {0.0,",
       kSkewed,
       {.Edges = {0, 1, 2.5, 4, 6}},
       {0.0, 0.2222222222222222, 0.2222222222222222, 0.16666666666666666}},
      {"kNormal count 4",
       kNormal,
       {.Count = 4},
       {0.13419216317767044, 0.18786902844873862, 0.24154589371980675, 0.053676865271068165}},
      {"kNormal edges {0.0,",
       kNormal,
       {.Edges = {0, 1, 2.5, 4, 6}},
       {0.0, 0.15873015873015875, 0.12698412698412698, 0.2857142857142857}},
  };
  for (const Case& c : cases) {
    // Pointwise also requires equal lengths, so a missing or extra bin fails too.
    EXPECT_THAT(DensityOf(BinSamples(c.samples, c.rule)), Pointwise(DoubleEq(), c.density))
        << c.name;
  }
  // With nothing counted the total is 0; the densities must be 0 rather than the NaN of 0 / 0.
  EXPECT_THAT(DensityOf(BinSamples(std::vector<double>{}, {.Count = 2})), ElementsAre(0, 0));
  // Running sums: 1, then 1 + 0, then 1 + 2.5. An empty bin repeats the previous sum.
  EXPECT_THAT(CumulativeOf({1, 0, 2.5}), ElementsAre(1, 1, 3.5));
}

// Empty input is accepted here, whereas Percentile refuses it. The automatic rule falls back to a
// single bin from 0 to 1, and a bin count divides that same range.
TEST(BinSamples, NoSamplesGiveEmptyBinsOverTheUnitRange) {
  const Bins automatic = BinSamples(std::vector<double>{}, {});
  EXPECT_THAT(automatic.Edges, ElementsAre(0, 1));
  EXPECT_THAT(automatic.Counts, ElementsAre(0));
  EXPECT_THAT(BinSamples(std::vector<double>{}, {.Count = 2}).Edges, ElementsAre(0, 0.5, 1));
}

// Each row breaks one condition and names the text its error must contain. Positions in the
// messages count from 0: in edges 0, 1, 1, 2 the fault is edge 2, the first that does not exceed
// the one before it.
TEST(BinSamples, RefusesBadSamplesAndRules) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    // Held by value, because these rows are built from temporary lists.
    std::vector<double> samples;
    BinRule rule;
    std::string message;
  };
  // Count = 100001 is the smallest count over the limit, and a width of 1e-9 over a range of 1
  // asks for 1e9 bins. The limit therefore covers requested, width-derived and automatic counts
  // alike.
  const std::vector<Case> cases{
      {{1, nan, 2}, {}, "sample 1 is not a finite number"},
      {{1, 2, -inf}, {.Count = 3}, "sample 2 is not a finite number"},
      {{1, 2}, {.Count = -1}, "histogram bin count must not be negative"},
      {{1, 2}, {.Width = -0.5}, "histogram bin width must be a finite, positive number"},
      {{1, 2}, {.Width = nan}, "histogram bin width must be a finite, positive number"},
      {{1, 2}, {.Edges = {1}}, "histogram needs at least two bin edges"},
      {{1, 2},
       {.Edges = {0, 1, 1, 2}},
       "histogram bin edges must be finite and strictly increasing (edge 2)"},
      {{1, 2},
       {.Edges = {0, nan}},
       "histogram bin edges must be finite and strictly increasing (edge 1)"},
      {{1, 2}, {.Count = 100001}, "histogram of 100001 bins, the limit is 100000"},
      {{0, 1}, {.Width = 1e-9}, "histogram of 1000000000 bins, the limit is 100000"},
      // Freedman-Diaconis over a far outlier would ask for about 1e12 bins.
      {{0, 0.001, 0.002, 0.003, 1e9}, {}, "histogram of"},
  };
  for (const Case& c : cases) {
    try {
      (void)BinSamples(c.samples, c.rule);
      // Reached only when nothing was thrown. It records a failure without leaving the loop, so
      // the remaining rows still run.
      ADD_FAILURE() << c.message;
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

TEST(BinSamples, SamplesOutsideExplicitEdgesAreNotCounted) {
  // -1 and 3 are dropped without an error, so the counts add up to 4 for 6 samples.
  const Bins bins = BinSamples(std::vector<double>{-1, 0, 0.5, 1, 2, 3}, {.Edges = {0, 1, 2}});
  EXPECT_THAT(bins.Counts, ElementsAre(2, 2));  // 1 opens the last bin, 2 closes it
}

// The percentile q sits at rank (n - 1) * q / 100 in sorted order, and a fractional rank
// interpolates between its neighbours. For kSkewed, q = 10 gives rank 0.9, between 1 and 2, hence
// 1.9. At q = 90 the rank is 8.1, between 5 and 10, and rounding leaves 5.499999999999998 instead
// of 5.5.
TEST(Percentile, MatchesTheReferenceLinearInterpolation) {
  struct Case {
    std::string name;
    const std::vector<double>& samples;
    std::vector<double> expected;  // at 0, 10, 25, 33.3, 50, 75, 90, 100
  };
  const std::vector<Case> cases{
      {"kSkewed", kSkewed, {1.0, 1.9, 2.25, 2.997, 3.0, 4.0, 5.499999999999998, 10.0}},
      {"kNormal", kNormal, {1.2, 2.332, 3.08, 3.3960399999999993, 4.09, 5.165, 5.926, 7.68}},
      {"kSingle", kSingle, {7.0, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0}},
      {"kTenths", kTenths, {0.0, 0.1, 0.25, 0.33299999999999996, 0.5, 0.75, 0.9, 1.0}},
      {"kHeavyTail",
       kHeavyTail,
       {-3.5, -0.9249999999999999, -0.0625, 0.0, 0.3125, 1.25, 5.600000000000001, 9.0}},
      {"kWide",
       kWide,
       {-3.793, -1.2088999999999999, -0.51925, -0.29071000000000013, 0.234, 0.8245,
        1.8617000000000004, 9.093}},
  };
  // The order must match the expected columns, which are paired with these by index.
  const std::vector<double> qs{0, 10, 25, 33.3, 50, 75, 90, 100};
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < qs.size(); ++i) {
      EXPECT_EQ(Percentile(c.samples, qs[i]), c.expected[i]) << c.name << " at " << qs[i];
    }
  }
}

// Many samples are ranked through buckets of their range rather than on a sorted copy: the
// results must not change, whatever the spread (all but a few in one bucket, many equal samples,
// negative ones). The reference sorts and interpolates as numpy's linear method does.
TEST(Percentile, ManySamplesGiveTheSortedReference) {
  // Takes its own copy, so sorting leaves the shared set in its scrambled order for the next
  // percentile.
  const auto reference = [](std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double rank = static_cast<double>(v.size() - 1) * (q / 100);
    const auto below = static_cast<std::size_t>(rank);
    // At q = 100 the rank is the last index and has no upper neighbour; returning here keeps
    // v[below + 1] inside the array.
    if (below + 1 >= v.size()) return v.back();
    const double a = v[below], b = v[below + 1], t = rank - static_cast<double>(below);
    // Interpolates from the nearer end. The two forms are equal in exact arithmetic but can round
    // differently, and the comparison below is exact, so the choice at 0.5 matters.
    return t >= 0.5 ? b - (b - a) * (1 - t) : a + (b - a) * t;
  };
  std::vector<std::vector<double>> sets(3);
  for (std::size_t i = 0; i < 100003; ++i) {
    // 7919 and 100003 share no factor, so x takes each value from 0 to 100002 once, in scrambled
    // order.
    const double x = static_cast<double>((i * 7919) % 100003);
    sets[0].push_back(x / 1000 - 40);                 // spread evenly, negative and positive
    sets[1].push_back(static_cast<double>(i % 5));    // five values, each many times
    // i = 0, 1000, ..., 100000 gives 101 huge values above 99902 small ones. At q = 99.9 the rank
    // is about 99901.998, so the result interpolates between the largest small value and 1e12,
    // across the gap.
    sets[2].push_back(i % 1000 == 0 ? 1e12 : x / 7);  // nearly all in the first bucket
  }
  for (std::size_t k = 0; k < sets.size(); ++k) {
    for (const double q : {0.0, 0.1, 25.0, 33.3, 50.0, 75.0, 99.9, 100.0}) {
      EXPECT_EQ(Percentile(sets[k], q), reference(sets[k], q)) << "set " << k << " at " << q;
    }
  }
}

// Covers an empty set, a percentile below 0, a NaN percentile and a NaN sample.
TEST(Percentile, RefusesBadInput) {
  const std::vector<double> some{1, 2};
  EXPECT_THROW((void)Percentile(std::vector<double>{}, 50), Error);
  EXPECT_THROW((void)Percentile(some, -1), Error);
  EXPECT_THROW((void)Percentile(some, std::nan("")), Error);
  EXPECT_THROW((void)Percentile(std::vector<double>{1, std::nan("")}, 50), Error);
}

// Whiskers end on samples, not on the computed limits. For kSkewed the quartiles 2.25 and 4 are
// 1.75 apart, so the limits are 2.25 - 2.625 = -0.375 and 4 + 2.625 = 6.625. The whiskers stop at
// 1 and 5, and 10 becomes an outlier.
TEST(BoxPlotStats, MatchesTheReferenceQuartilesWhiskersAndOutliers) {
  struct Case {
    std::string name;
    const std::vector<double>& samples;
    double q1, median, q3, mean, whiskerLow, whiskerHigh;
    std::vector<double> outliers;
  };
  const std::vector<Case> cases{
      {"kSkewed", kSkewed, 2.25, 3.0, 4.0, 3.7, 1.0, 5.0, {10.0}},
      {"kNormal", kNormal, 3.08, 4.09, 5.165, 4.159130434782608, 1.2, 7.68, {}},
      {"kSingle", kSingle, 7.0, 7.0, 7.0, 7.0, 7.0, 7.0, {}},
      {"kTenths", kTenths, 0.25, 0.5, 0.75, 0.5, 0.0, 1.0, {}},
      {"kHeavyTail",
       kHeavyTail,
       -0.0625,
       0.3125,
       1.25,
       1.2395833333333333,
       -1.0,
       2.0,
       {-3.5, 6.0, 9.0}},
      {"kWide",
       kWide,
       -0.51925,
       0.234,
       0.8245,
       0.43243333333333334,
       -2.175,
       2.5,
       {3.09, -3.793, 3.587, 7.523, 9.093}},
  };
  for (const Case& c : cases) {
    const BoxStats s = BoxPlotStats(c.samples, {});
    EXPECT_EQ(s.Count, static_cast<std::int64_t>(c.samples.size())) << c.name;
    EXPECT_EQ(s.Q1, c.q1) << c.name;
    EXPECT_EQ(s.Median, c.median) << c.name;
    EXPECT_EQ(s.Q3, c.q3) << c.name;
    EXPECT_DOUBLE_EQ(s.Mean, c.mean) << c.name;
    EXPECT_EQ(s.WhiskerLow, c.whiskerLow) << c.name;
    EXPECT_EQ(s.WhiskerHigh, c.whiskerHigh) << c.name;
    // Outliers keep the order of the samples rather than being sorted: kWide lists 3.09 before
    // -3.793.
    EXPECT_EQ(s.Outliers, c.outliers) << c.name;
    // For kSkewed this is 1.57 * 1.75 / sqrt(10), about 0.869. The lower notch is then about 2.13,
    // below Q1 = 2.25, so notches are not limited to the box.
    const double notch = 1.57 * (c.q3 - c.q1) / std::sqrt(static_cast<double>(c.samples.size()));
    EXPECT_DOUBLE_EQ(s.NotchHigh - s.Median, notch) << c.name;
    EXPECT_DOUBLE_EQ(s.Median - s.NotchLow, notch) << c.name;
  }
}

TEST(BoxPlotStats, WhiskerRules) {
  // Quartiles 2.25 and 4: reach 1.5 stops at 5 (10 is an outlier), reach 4 takes in 10, and the
  // extremes rule ends at the smallest and largest samples with no outliers.
  const BoxStats wide = BoxPlotStats(kSkewed, {.Reach = 4});
  // The upper limit is 4 + 4 * 1.75 = 11, yet the whisker ends at the sample 10.
  EXPECT_EQ(wide.WhiskerHigh, 10);
  EXPECT_THAT(wide.Outliers, ElementsAre());
  const BoxStats extremes = BoxPlotStats(kHeavyTail, {.ToExtremes = true});
  EXPECT_EQ(extremes.WhiskerLow, -3.5);
  EXPECT_EQ(extremes.WhiskerHigh, 9);
  EXPECT_THAT(extremes.Outliers, ElementsAre());
  EXPECT_THROW((void)BoxPlotStats(kSkewed, {.Reach = -1}), Error);
  // One infinite sample refuses the whole call; it is not reported as an outlier.
  EXPECT_THROW((void)BoxPlotStats(std::vector<double>{1, INFINITY}, {}), Error);
}

TEST(BoxPlotStats, NoSamplesGiveNaNsAndNoOutliers) {
  const BoxStats s = BoxPlotStats(std::vector<double>{}, {});
  EXPECT_EQ(s.Count, 0);
  // NaN never equals itself, so these need isnan rather than an equality check.
  EXPECT_TRUE(std::isnan(s.Median));
  EXPECT_TRUE(std::isnan(s.WhiskerLow));
  EXPECT_THAT(s.Outliers, ElementsAre());
}

}  // namespace
}  // namespace tickmark
