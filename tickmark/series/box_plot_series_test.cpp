/*
 * Checks the box plot series against hand-worked numbers: its bounded points, its error messages
 * and the paths it draws into a FakeRenderer. The drawing tests use ranges of 100 pixels on a 100
 * by 100 canvas, so a value v lands near row 100 - 10v and position 0 on column 50. They compare
 * the recorded paths by index, so they also pin the order in which the parts are drawn.
 */
#include "tickmark/series/box_plot_series.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;
using ::testing::Property;
using ::testing::StrEq;

// Quartiles 2.25, 3 and 4, whiskers 1 and 5, one outlier at 10.
const std::vector<double> kSkewed{1, 2, 2, 3, 3, 3, 4, 4, 5, 10};

TEST(BoxPlotSeries, BoundsEachBoxSidesAcrossTheLowestAndHighestDrawnValue) {
  // The empty middle category keeps position 1 and adds no points.
  BoxPlotSeries vertical({.Categories = {{.Label = "a", .Samples = kSkewed},
                                         {.Label = "empty"},
                                         {.Label = "c", .Samples = {-1, 1}}}});
  // Two of the three categories have samples, at two points each.
  ASSERT_EQ(vertical.Len(), 4);
  EXPECT_EQ(vertical.GetBoundedValues(0), std::make_tuple(-0.25, 1.0, 10.0));
  EXPECT_EQ(vertical.GetBoundedValues(1), std::make_tuple(0.25, 1.0, 10.0));
  // Index 2 belongs to the third category: 2 - 0.25 = 1.75.
  EXPECT_EQ(vertical.GetBoundedValues(2), std::make_tuple(1.75, -1.0, 1.0));
  EXPECT_EQ(vertical.GetBoundedValues(4), std::make_tuple(0.0, 0.0, 0.0));

  BoxPlotSeries horizontal(
      {.Categories = {{.Samples = kSkewed}}, .Horizontal = true, .BoxWidth = 0.8});
  // Half of 0.8 puts the sides 0.4 either side of position 0, and the value is the x here.
  EXPECT_EQ(horizontal.GetBoundedValues(0), std::make_tuple(1.0, -0.4, -0.4));
  EXPECT_EQ(horizontal.GetBoundedValues(1), std::make_tuple(10.0, 0.4, 0.4));
  EXPECT_THAT(vertical.Labels(), ElementsAre("a", "empty", "c"));
  EXPECT_EQ(vertical.GetStats()[1].Count, 0);
}

TEST(BoxPlotSeries, ValidateNamesTheCategory) {
  struct Case {
    BoxPlotSeries::Fields fields;
    const char* message;
  };
  // The reach error carries a category prefix because it arises while the first category is
  // summarised, whereas the width is checked before any summary.
  const Case cases[] = {
      {{}, "box plot series must have categories"},
      {{.Categories = {{.Samples = {1}}, {.Samples = {2, INFINITY}}}},
       "category 1: sample 1 is not a finite number"},
      {{.Categories = {{.Samples = {1}}}, .Whiskers = {.Reach = -2}},
       "category 0: whisker reach must be a finite, positive number"},
      {{.Categories = {{.Samples = {1}}}, .BoxWidth = -1},
       "box width must be a finite, positive number"},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(BoxPlotSeries(c.fields).Validate(),
                Optional(Property(&Error::what, StrEq(c.message))));
  }
}

TEST(BoxPlotSeries, DrawsWhiskersCapsBoxMedianAndOutliers) {
  // One category over x in [-0.5, 0.5] on 100 pixels (box 25 to 75), y 1 pixel per 0.1.
  BoxPlotSeries s({.Categories = {{.Samples = kSkewed}}});
  const ContinuousRange xr({.Min = -0.5, .Max = 0.5, .Domain = 100});
  const ContinuousRange yr({.Min = 0, .Max = 10, .Domain = 100});
  testing::FakeRenderer r;
  s.Render(r, Box{0, 0, 100, 100}, xr, yr,
           Style{.StrokeWidth = 1, .StrokeColor = {0, 0, 200, 255}});
  std::vector<std::vector<std::string>> strokes;
  for (const auto& p : r.PaintsOf("Stroke"))
    strokes.push_back(p.Path);
  // Q1 of 2.25 is 22.5 pixels up and lands on row 77; the caps reach 12 pixels, 50 / 4 cut to an
  // integer, either side of column 50.
  EXPECT_THAT(strokes, ElementsAre(ElementsAre("M 50 77", "L 50 90"),  // Q1 down to 1
                                   ElementsAre("M 50 60", "L 50 50"),  // Q3 up to 5
                                   ElementsAre("M 38 90", "L 62 90"),  // caps, half the box
                                   ElementsAre("M 38 50", "L 62 50"),
                                   ElementsAre("M 25 70", "L 75 70")));  // the median
  const auto box = r.PaintsOf("FillStroke");
  ASSERT_EQ(box.size(), 2u);  // the box, and the one outlier's dot
  EXPECT_THAT(box[0].Path, ElementsAre("M 25 77", "L 25 60", "L 75 60", "L 75 77", "Z"));
  // A quarter of alpha 255, rounded, is 64.
  EXPECT_EQ(box[0].State.FillColor, (Color{0, 0, 200, 64}));
  // Value 10 is the top of the range, so the dot sits on row 0.
  EXPECT_THAT(r.CallsStartingWith("Circle"), ElementsAre("Circle 3 50 0"));
}

TEST(BoxPlotSeries, NotchesAndMeansAddToTheBox) {
  BoxPlotSeries s({.Categories = {{.Samples = kSkewed}}, .Notches = true, .Means = true});
  const ContinuousRange xr({.Min = -0.5, .Max = 0.5, .Domain = 100});
  const ContinuousRange yr({.Min = 0, .Max = 10, .Domain = 100});
  testing::FakeRenderer r;
  s.Render(r, Box{0, 0, 100, 100}, xr, yr, Style{.StrokeWidth = 1, .StrokeColor = {0, 0, 9, 255}});
  const auto filled = r.PaintsOf("FillStroke");
  ASSERT_EQ(filled.size(), 3u);             // box, mean, outlier
  EXPECT_EQ(filled[0].Path.size(), 11u);    // ten corners with the notch, then Z
  // A quarter of 50 is cut to 12 and 25 + 12 = 37; the median 3 lies on row 70.
  EXPECT_EQ(filled[0].Path[2], "L 37 70");  // the notch's point, a quarter in, at the median
  // The first corner is the half size 4 above the mean's row: 63 - 4 = 59.
  EXPECT_EQ(filled[1].Path[0], "M 50 59");  // the diamond around the mean (3.7, row 63)
}

}  // namespace
}  // namespace tickmark
