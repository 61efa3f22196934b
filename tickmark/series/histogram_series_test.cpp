/*
 * Checks the histogram in two layers: the values and bounds it reports, and the exact pixel paths
 * it paints on a fake renderer that records paints and calls. Bars() supplies straight-line data
 * and BoxPath() the expected outline, so each expected bar can be worked out from its range and
 * canvas. The last tests cover an inner series that is empty and one that is not set.
 */
#include "tickmark/series/histogram_series.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "absl/strings/str_format.h"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/draw_histogram_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::IsEmpty;

// x from 1, y from y0 stepping by dy.
std::shared_ptr<ContinuousSeries> Bars(int n, double y0, double dy) {
  auto s = Make<ContinuousSeries>({});
  for (int i = 0; i < n; ++i) {
    s->XValues.push_back(i + 1);
    s->YValues.push_back(y0 + dy * i);
  }
  return s;
}

// The five-point path Draw::Box traces around (top, left, right, bottom).
std::vector<std::string> BoxPath(int top, int left, int right, int bottom) {
  return {absl::StrFormat("M %d %d", left, top), absl::StrFormat("L %d %d", right, top),
          absl::StrFormat("L %d %d", right, bottom), absl::StrFormat("L %d %d", left, bottom),
          absl::StrFormat("L %d %d", left, top)};
}

TEST(HistogramSeries, BoundsEachValueAgainstZero) {
  HistogramSeries h({.InnerSeries = Bars(20, 10, -1)});  // y 10 down to -9
  EXPECT_EQ(h.Len(), 20);
  struct Case {
    int index;
    std::tuple<double, double, double> bounds;
  };
  // Index 10 is the boundary: its y is 0, which fails y > 0 and takes the lower branch, yet both
  // bounds are still 0. Index 15 has y = 10 - 15 = -5, so the value moves to the last place.
  const Case cases[] = {{0, {1, 10, 0}}, {10, {11, 0, 0}}, {15, {16, 0, -5}}, {19, {20, 0, -9}}};
  for (const auto& c : cases) {
    EXPECT_EQ(h.GetBoundedValues(c.index), c.bounds) << c.index;
    EXPECT_EQ(h.GetValues(c.index), h.InnerSeries->GetValues(c.index)) << c.index;
  }
  // 20 is the first index past the end, which an off-by-one in the range check would let through.
  for (int bad : {-1, 20, 21}) {
    EXPECT_EQ(h.GetBoundedValues(bad), std::make_tuple(0.0, 0.0, 0.0)) << bad;
    EXPECT_EQ(h.GetValues(bad), std::make_pair(0.0, 0.0)) << bad;
  }
}

TEST(HistogramSeries, DrawsBarsFromTheZeroRowAsWideAsTheDomainAllows) {
  // 10 points, x 1..10 over a domain of 95: bars 9 wide, x - 4 to x + 4.
  const ContinuousRange xr({.Min = 1, .Max = 10, .Domain = 95});
  // Zero lies halfway between -10 and 10, so it translates to 50 and the zero line sits on row 100
  // - 50.
  const ContinuousRange yr({.Min = -10, .Max = 10, .Domain = 100});
  HistogramSeries h({.Style = {.StrokeWidth = 1, .FillColor = {1, 2, 3, 255}},
                     .InnerSeries = Bars(10, 5, -1)});  // y 5 down to -4
  testing::FakeRenderer r;
  // The canvas runs from column 10 to 105, which matches the x domain of 95.
  h.Render(r, NewBox(0, 10, 105, 100), xr, yr, Style{.StrokeColor = {9, 9, 9, 255}});
  const auto paints = r.PaintsOf("FillStroke");
  ASSERT_EQ(paints.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const auto [vx, vy] = h.GetValues(i);
    const int x = 10 + xr.Translate(vx);
    const auto& p = paints[static_cast<std::size_t>(i)];
    // The first corner is on the zero row, so for a positive value the "top" is below the "bottom"
    // on screen: y 5 translates to 75 and the bar runs from row 50 to row 25.
    EXPECT_EQ(p.Path, BoxPath(100 - 50, x - 4, x + 4, 100 - yr.Translate(vy))) << i;
    EXPECT_EQ(p.State.FillColor, (Color{1, 2, 3, 255})) << i;
    EXPECT_EQ(p.State.StrokeColor, (Color{9, 9, 9, 255})) << i;  // from the defaults
  }
}

TEST(DrawHistogramSeries, TakesAGivenBarWidthAndDropsTheOddPixel) {
  const ContinuousRange xr({.Min = 0, .Max = 10, .Domain = 100});
  const ContinuousRange yr({.Min = 0, .Max = 10, .Domain = 100});
  const auto inner = Make<ContinuousSeries>({.XValues = {5}, .YValues = {3}});
  testing::FakeRenderer r;
  Draw::HistogramSeries(r, NewBox(0, 0, 100, 100), xr, yr, Style{.FillColor = {1, 1, 1, 255}},
                        *inner, 7);
  ASSERT_EQ(r.Paints.size(), 1u);
  // x 5 lands on column 50 and half of 7 in integers is 3, so the bar spans 47 to 53, 6 pixels
  // wide. y 3 gives row 100 - 30 = 70.
  EXPECT_EQ(r.Paints[0].Path, BoxPath(100, 47, 53, 70));
  EXPECT_EQ(r.Calls.back(), "ResetStyle");
}

TEST(HistogramSeries, AnEmptyInnerSeriesDrawsNothing) {
  const ContinuousRange xr({.Min = 0, .Max = 10, .Domain = 100});
  const ContinuousRange yr({.Min = 0, .Max = 10, .Domain = 100});
  HistogramSeries h({.InnerSeries = Make<ContinuousSeries>({})});
  EXPECT_FALSE(h.Validate().has_value());
  EXPECT_EQ(h.Len(), 0);
  EXPECT_EQ(h.GetBoundedValues(0), std::make_tuple(0.0, 0.0, 0.0));
  testing::FakeRenderer r;
  h.Render(r, NewBox(0, 0, 100, 100), xr, yr, Style{.StrokeWidth = 1});
  // Passing a width covers the path where it is not derived from the number of points. Both draws
  // share one renderer, so the check below requires that neither made a single call, not even a
  // style reset.
  Draw::HistogramSeries(r, NewBox(0, 0, 100, 100), xr, yr, Style{}, h, 5);
  EXPECT_THAT(r.Calls, IsEmpty());
}

TEST(HistogramSeries, WithoutAnInnerSeriesValidateFailsAndNothingIsRead) {
  HistogramSeries h;
  ASSERT_TRUE(h.Validate().has_value());
  EXPECT_STREQ(h.Validate()->what(), "histogram series requires InnerSeries to be set");
  EXPECT_EQ(h.Len(), 0);
  EXPECT_EQ(h.GetValues(0), std::make_pair(0.0, 0.0));
  EXPECT_EQ(h.GetBoundedValues(0), std::make_tuple(0.0, 0.0, 0.0));
}

}  // namespace
}  // namespace tickmark
