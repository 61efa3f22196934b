/*
 * Checks the joined index space at its seams and ends, and the order in which members are
 * validated, with small series built in memory.
 */
#include "tickmark/series/concat_series.hpp"

#include <gtest/gtest.h>

#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/time_series.hpp"

namespace tickmark {
namespace {

TEST(ConcatSeries, ReadsMembersEndToEnd) {
  const std::vector<double> one{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::vector<double> down{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  std::vector<double> second, third;
  // The x values run from 1 to 30 across the three members, so a read from the wrong member or
  // offset shows in x.
  for (double v : one) {
    second.push_back(v + 10);
    third.push_back(v + 20);
  }
  auto a = Make<ContinuousSeries>({.XValues = one, .YValues = one});
  auto b = Make<ContinuousSeries>({.XValues = second, .YValues = down});
  auto c3 = Make<ContinuousSeries>({.XValues = third, .YValues = one});
  // A member without values takes no indexes.
  auto notes = Make<AnnotationSeries>({.Annotations = {{.Label = "x"}}});
  // The annotation and the null pointer sit between members with values, so counting either would
  // shift b or c3.
  const ConcatSeries cs{.Series = {a, notes, b, nullptr, c3}};
  EXPECT_EQ(cs.Len(), 30);
  struct Case {
    int index;
    std::pair<double, double> want;
  };
  // Indexes 9 and 10 straddle the first seam: 10 less the length of a is point 0 of b, (11, 10).
  const Case cases[] = {{0, {1, 1}},    {9, {10, 10}}, {10, {11, 10}}, {19, {20, 1}},
                        {29, {30, 10}}, {30, {0, 0}},  {-1, {0, 0}}};
  for (const auto& c : cases)
    EXPECT_EQ(cs.GetValue(c.index), c.want) << c.index;
}

TEST(ConcatSeries, ValidateReturnsTheFirstMembersError) {
  auto good = Make<ContinuousSeries>({.XValues = {1}, .YValues = {1}});
  auto noY = Make<ContinuousSeries>({.XValues = {1}});
  auto noX = Make<TimeSeries>({.YValues = {1}});
  EXPECT_FALSE((ConcatSeries{.Series = {good, good}}.Validate()));
  EXPECT_FALSE(ConcatSeries{}.Validate());
  // Both noY and noX fail on their own; the message shows that the walk stopped at the earlier
  // one.
  const auto err = ConcatSeries{.Series = {good, noY, noX}}.Validate();
  ASSERT_TRUE(err);
  EXPECT_STREQ(err->what(), "continuous series must have yvalues set");
}

}  // namespace
}  // namespace tickmark
