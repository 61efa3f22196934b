/*
 * Checks the band drawing by its exact path strings, so a swapped vertex, a move in place of a
 * line or a missing close fails a test. RecordedBands supplies the points and logs their reads,
 * while the fake renderer logs paints with the style in force. Both ranges map 0 to 128 onto 128
 * pixels, which keeps one unit equal to one pixel and lets the expected paths be worked out by
 * hand. The first test varies the offset; the second covers empty input, a shifted canvas and
 * extreme coordinates.
 */
#include "tickmark/series/draw_bounded_series.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Fixed bands that record the order of their reads and fail the test on a read out of bounds.
class RecordedBands : public BoundedValuesProvider {
 public:
  explicit RecordedBands(std::vector<std::tuple<double, double, double>> values)
      : values_(std::move(values)) {}
  // Mutable because the provider's read method is const. An index is logged before its bounds
  // check, so a bad read shows up in the order comparison too.
  mutable std::vector<int> Reads;

  [[nodiscard]] int Len() const override { return static_cast<int>(values_.size()); }
  [[nodiscard]] std::tuple<double, double, double> GetBoundedValues(int index) const override {
    Reads.push_back(index);
    if (index < 0 || index >= Len()) {
      ADD_FAILURE() << "read of index " << index;
      return {0, 0, 0};
    }
    return values_[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<std::tuple<double, double, double>> values_;
};

TEST(DrawBoundedSeries, TracesUpperFromTheOffsetThenLowerBack) {
  // (x, upper, lower); with these ranges a point (x, y) lands on pixel (x, 128 - y).
  const std::vector<std::tuple<double, double, double>> three = {
      {1, 10, 5}, {2, 12, 6}, {3, 14, 4}};
  // Expected paths repeat the last lower point: the vertical step reaches it first, then the
  // backward loop starts from it again. With offset 1, index 1 is only a move, index 2 is a line,
  // and the way back stops at index 1, giving "L 3 124" twice and then "L 2 122". With offset 3
  // the backward loop never runs, so the point appears once.
  struct Case {
    const char* name;
    std::vector<std::tuple<double, double, double>> values;
    int offset;
    std::vector<std::string> path;
  };
  const Case cases[] = {
      {"offset 0",
       three,
       0,
       {"M 1 118", "L 2 116", "L 3 114", "L 3 124", "L 3 124", "L 2 122", "L 1 123", "Z"}},
      {"negative offset counts as 0",
       three,
       -7,
       {"M 1 118", "L 2 116", "L 3 114", "L 3 124", "L 3 124", "L 2 122", "L 1 123", "Z"}},
      {"offset 1",
       three,
       1,
       {"M 1 118", "M 2 116", "L 3 114", "L 3 124", "L 3 124", "L 2 122", "Z"}},
      {"offset at the last index",
       three,
       2,
       {"M 1 118", "M 2 116", "M 3 114", "L 3 124", "L 3 124", "Z"}},
      {"offset past the end", three, 3, {"M 1 118", "M 2 116", "M 3 114", "L 3 124", "Z"}},
      {"largest offset",
       three,
       std::numeric_limits<int>::max(),
       {"M 1 118", "M 2 116", "M 3 114", "L 3 124", "Z"}},
      {"one point", {{1, 10, 5}}, 0, {"M 1 118", "L 1 123", "L 1 123", "Z"}},
  };
  ContinuousRange xr({.Min = 0, .Max = 128, .Domain = 128});
  ContinuousRange yr({.Min = 0, .Max = 128, .Domain = 128});
  const Style style{.StrokeWidth = 2, .StrokeColor = ColorBlack, .FillColor = ColorRed};
  for (const auto& c : cases) {
    // A fresh provider for each case, since Reads accumulates over the provider's lifetime.
    RecordedBands bands(c.values);
    testing::FakeRenderer r;
    Draw::BoundedSeries(r, NewBox(0, 0, 128, 128), xr, yr, style, bands, c.offset);
    // Fatal on purpose: the checks below index Paints[0].
    ASSERT_EQ(r.Paints.size(), 1u) << c.name;
    EXPECT_EQ(r.Paints[0].Op, "FillStroke") << c.name;
    EXPECT_THAT(r.Paints[0].Path, ElementsAreArray(c.path)) << c.name;
    EXPECT_EQ(r.Paints[0].State.FillColor, ColorRed) << c.name;
    EXPECT_EQ(r.Paints[0].State.StrokeWidth, 2) << c.name;
    // Each index once, in order, as a sliding window needs.
    std::vector<int> order;
    for (int i = 0; i < bands.Len(); ++i)
      order.push_back(i);
    EXPECT_EQ(bands.Reads, order) << c.name;
  }
}

TEST(DrawBoundedSeries, EmptyProviderDrawsNothingAndDefaultOffsetIsZero) {
  ContinuousRange xr({.Min = 0, .Max = 128, .Domain = 128});
  ContinuousRange yr({.Min = 0, .Max = 128, .Domain = 128});
  testing::FakeRenderer r;
  RecordedBands empty({});
  Draw::BoundedSeries(r, NewBox(0, 0, 128, 128), xr, yr, Style{}, empty);
  // No calls at all means that the early return comes before the style is written, not just before
  // the path.
  EXPECT_THAT(r.Calls, IsEmpty());
  EXPECT_THAT(empty.Reads, IsEmpty());

  RecordedBands two({{1, 10, 5}, {2, 12, 6}});
  // The arguments are top, left, right, bottom. Left 20 and bottom 110 put the point (1, 10) on
  // pixel (21, 100). The renderer can be reused because the empty series left no paint in it.
  Draw::BoundedSeries(r, NewBox(10, 20, 120, 110), xr, yr, Style{}, two);
  ASSERT_EQ(r.Paints.size(), 1u);
  // The canvas box shifts the pixels: x from its left, y up from its bottom.
  EXPECT_THAT(r.Paints[0].Path,
              ElementsAre("M 21 100", "L 22 98", "L 22 104", "L 22 104", "L 21 105", "Z"));

  // A canvas box at the int64 limits reaches the renderer clamped, without overflow.
  testing::FakeRenderer far;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // Left + 1 and Bottom - 10 both leave the int64 range, so they saturate first and are then
  // clamped to the int limits seen in the first move.
  Draw::BoundedSeries(far, Box{.Top = -kMax, .Left = kMax, .Right = kMax, .Bottom = -kMax}, xr, yr,
                      Style{}, two);
  EXPECT_EQ(far.Paints.at(0).Path.at(0), "M 2147483647 -2147483648");
}

}  // namespace
}  // namespace tickmark
