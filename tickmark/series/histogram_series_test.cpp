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
  // 10 points, x 1..10 on a range widened by half a point each side over a domain of 95: bars 9
  // wide from x - 4, the point columns 9 or 10 apart (rounded), so neighbours share an edge: a
  // bar 9 short of the next one's left is widened to it. The bar of y = 0 draws nothing.
  const ContinuousRange xr({.Min = 0.5, .Max = 10.5, .Domain = 95});
  const ContinuousRange yr({.Min = -10, .Max = 10, .Domain = 100});
  HistogramSeries h({.Style = {.StrokeWidth = 1, .FillColor = {1, 2, 3, 255}},
                     .InnerSeries = Bars(10, 5, -1)});  // y 5 down to -4
  testing::FakeRenderer r;
  h.Render(r, NewBox(0, 10, 105, 100), xr, yr, Style{.StrokeColor = {9, 9, 9, 255}});
  const auto paints = r.PaintsOf("FillStroke");
  ASSERT_EQ(paints.size(), 9u);
  const int lefts[] = {1, 11, 20, 30, 39, 49, 58, 68, 77, 87, 96};  // the last: the 10th's right
  std::size_t p = 0;
  for (int i = 0; i < 10; ++i) {
    const auto [vx, vy] = h.GetValues(i);
    if (vy == 0) continue;
    ASSERT_EQ(10 + xr.Translate(vx) - 4, 10 + lefts[i]) << i;
    const auto& paint = paints[p++];
    EXPECT_EQ(paint.Path,
              BoxPath(100 - 50, 10 + lefts[i], 10 + lefts[i + 1], 100 - yr.Translate(vy)))
        << i;
    EXPECT_EQ(paint.State.FillColor, (Color{1, 2, 3, 255})) << i;
    EXPECT_EQ(paint.State.StrokeColor, (Color{9, 9, 9, 255})) << i;  // from the defaults
  }
}

TEST(HistogramSeries, BarsApartKeepTheirWidthAndUnsortedPointsShareNoEdge) {
  // Points 1, 2, 9 and 3 at columns 9, 18, 81 and 27, bars 7 wide: the first ends 2 columns
  // before the second, the third stands apart, and the last lies left of its predecessor.
  const ContinuousRange xr({.Min = 0, .Max = 10, .Domain = 90});
  const ContinuousRange yr({.Min = 0, .Max = 10, .Domain = 100});
  const auto inner = Make<ContinuousSeries>({.XValues = {1, 2, 9, 3}, .YValues = {5, 5, 5, 5}});
  testing::FakeRenderer r;
  Draw::HistogramSeries(r, NewBox(0, 0, 100, 100), xr, yr, Style{}, *inner, 7);
  const auto paints = r.PaintsOf("FillStroke");
  ASSERT_EQ(paints.size(), 4u);
  EXPECT_EQ(paints[0].Path, BoxPath(100, 6, 13, 50));
  EXPECT_EQ(paints[1].Path, BoxPath(100, 15, 22, 50));
  EXPECT_EQ(paints[2].Path, BoxPath(100, 78, 85, 50));
  EXPECT_EQ(paints[3].Path, BoxPath(100, 24, 31, 50));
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
