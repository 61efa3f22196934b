/*
 * Checks that a concatenated series reads its members as one index range, skipping null and
 * value-less entries, and reports the first validation error among them.
 */
#include "tickmark/concat_series.hpp"

#include <gtest/gtest.h>

#include "tickmark/annotation_series.hpp"
#include "tickmark/continuous_series.hpp"
#include "tickmark/time_series.hpp"

namespace tickmark {
namespace {

// Counts by ones in either direction with both ends included: Seq(10, 1) yields ten values from 10
// down to 1, and equal ends yield one value.
std::vector<double> Seq(double from, double to) {
  std::vector<double> out;
  const double step = from <= to ? 1 : -1;
  for (double v = from; step > 0 ? v <= to : v >= to; v += step)
    out.push_back(v);
  return out;
}

TEST(ConcatSeries, ReadsMembersEndToEnd) {
  auto up = Make<ContinuousSeries>({.XValues = Seq(1, 10), .YValues = Seq(1, 10)});
  auto down = Make<ContinuousSeries>({.XValues = Seq(11, 20), .YValues = Seq(10, 1)});
  auto again = Make<ContinuousSeries>({.XValues = Seq(21, 30), .YValues = Seq(1, 10)});
  // A member without values takes no indexes.
  auto notes = Make<AnnotationSeries>({.Annotations = {{.Label = "x"}}});
  const ConcatSeries cs{.Series = {up, notes, down, nullptr, again}};
  EXPECT_EQ(cs.Len(), 30);
  struct Case {
    int index;
    std::pair<double, double> want;
  };
  // The three members of ten cover 0-9, 10-19 and 20-29, so index 10 is down's first point.
  // Indexes -1 and 30 fall outside and read as zeros.
  const Case cases[] = {{0, {1, 1}},    {9, {10, 10}}, {10, {11, 10}}, {19, {20, 1}},
                        {29, {30, 10}}, {30, {0, 0}},  {-1, {0, 0}}};
  for (const auto& c : cases)
    EXPECT_EQ(cs.GetValue(c.index), c.want) << c.index;
}

TEST(ConcatSeries, ValidateReturnsTheFirstMembersError) {
  auto good = Make<ContinuousSeries>({.XValues = {1}, .YValues = {1}});
  auto noY = Make<ContinuousSeries>({.XValues = {1}});
  auto noX = Make<TimeSeries>({.YValues = {1}});
  // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
  EXPECT_FALSE((ConcatSeries{.Series = {good, good}}.Validate()));
  EXPECT_FALSE(ConcatSeries{}.Validate());
  // noY stands earlier in the list than noX, so its message is the one expected.
  const auto err = ConcatSeries{.Series = {good, noY, noX}}.Validate();
  ASSERT_TRUE(err);
  EXPECT_STREQ(err->what(), "continuous series must have yvalues set");
}

}  // namespace
}  // namespace tickmark
