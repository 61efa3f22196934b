/*
 * Checks the vertical axis against a fake renderer that records strokes and texts in the order
 * they are drawn. The cases share a canvas 100 pixels wide and high and three ticks that land on
 * rows 100, 50 and 0. Render strokes the axis line first, then one mark per tick, then the zero or
 * grid lines, and the tests pick strokes out by that index, so a change of drawing order breaks
 * them.
 */
#include "tickmark/axis/yaxis.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/testing/axis_fixtures_test.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;

using testing::kCanvas;
using testing::kDefaults;
using testing::kTicks;
using testing::OneToThree;

TEST(YAxis, TicksComeFromTheAxisOrTheVerticalGenerator) {
  testing::FakeRenderer r;
  const ContinuousRange range({.Min = 10, .Max = 100, .Domain = 1024});
  // Labels 10 high: slots of 30 px, (1024 - 60) / 30 = 32.1, so 32 + 1 ticks.
  EXPECT_EQ(YAxis{}.GetTicks(r, range, kDefaults, {}).size(), 33u);
  // One caller tick is enough to bypass the generator.
  const YAxis one{.Ticks = {{1.0, "1.0"}}};
  EXPECT_EQ(one.GetTicks(r, range, kDefaults, {}).size(), 1u);
}

// Primary: 100 + 10 + 21 = 131, and a shown name adds a label height and 10 more, giving 151.
// Secondary: 0 - 10 - 21 = -31. The cast value 3 matches neither side, so left and right keep
// their starting values while the rows are still measured.
TEST(YAxis, MeasuresTheLabelsBesideItsSideOfTheCanvas) {
  struct Case {
    YAxis axis;
    Box want;  // top, left, right, bottom
  };
  // Labels 21 x 10 at rows 100, 50 and 0.
  const Case cases[] = {
      {YAxis{}, Box{-5, 100, 131, 105}},
      {YAxis{.AxisType = YAxisSecondary}, Box{-5, -31, 0, 105}},
      {YAxis{.Name = "Name", .NameStyle = StyleShow()}, Box{-5, 100, 151, 105}},
      {YAxis{.Name = "Name", .NameStyle = StyleShow(), .AxisType = YAxisSecondary},
       Box{-5, -31, 20, 105}},
      {YAxis{.AxisType = static_cast<YAxisType>(3)}, Box{-5, 2147483647, 0, 105}},
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    const Box got = c.axis.Measure(r, kCanvas, OneToThree(), kDefaults, kTicks);
    EXPECT_TRUE(got.Equals(c.want)) << got.String() << " want " << c.want.String();
  }
}

// The default stroke is 1 wide, which puts the line at 101, the mark's end at 106 and the labels
// at 111.
TEST(YAxis, PrimaryLabelsStartRightOfTheAxisLine) {
  testing::FakeRenderer r;
  YAxis{}.Render(r, kCanvas, OneToThree(), kDefaults, kTicks);
  const auto strokes = r.PaintsOf("Stroke");
  // One axis line and three tick marks.
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_THAT(strokes[0].Path, ElementsAre("M 101 100", "L 101 0"));
  EXPECT_THAT(strokes[1].Path, ElementsAre("M 101 100", "L 106 100"));
  ASSERT_EQ(r.Texts.size(), 3u);
  EXPECT_EQ(r.Texts[0].X, 111);
  EXPECT_EQ(r.Texts[0].Y, 105);  // row 100 + half the label height
  EXPECT_EQ(r.Texts[2].Y, 5);
}

TEST(YAxis, SecondaryLabelsEndLeftOfTheAxisLine) {
  testing::FakeRenderer r;
  YAxis{.Style = {.StrokeWidth = 2.9}, .AxisType = YAxisSecondary}.Render(r, kCanvas, OneToThree(),
                                                                          kDefaults, kTicks);
  const auto strokes = r.PaintsOf("Stroke");
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_THAT(strokes[0].Path, ElementsAre("M -2 100", "L -2 0"));  // width 2.9 truncates
  // Index 2 is the second tick's mark, since index 0 is the axis line. It runs 5 pixels away from
  // the canvas.
  EXPECT_THAT(strokes[2].Path, ElementsAre("M -2 50", "L -7 50"));
  EXPECT_EQ(r.Texts[1].X, -33);  // -2 - 10 - 21
}

// An upright label on row 50 would be placed at 55; a rotated one gets no half height added.
TEST(YAxis, RotatedLabelsAnchorAtTheirRow) {
  testing::FakeRenderer r;
  YAxis{.TickStyle = {.TextRotationDegrees = 30}}.Render(r, kCanvas, OneToThree(), kDefaults,
                                                         kTicks);
  EXPECT_EQ(r.Texts[1].Y, 50);
}

// On the secondary side the offset is mirrored: 0 - 1 - 21 - 20 = -42. The last case shows that a
// rotation in NameStyle beats the default quarter turn, with the position unchanged.
TEST(YAxis, NameIsRotatedAndCentredOnTheCanvasMiddle) {
  struct Case {
    YAxis axis;
    int wantX, wantY;
    double wantRadians;
  };
  // "Price" is 35 long; rotated a quarter turn it measures 10 x 35. Labels are 21 wide.
  const Case cases[] = {
      {YAxis{.Name = "Price", .NameStyle = StyleShow()}, 142, 33, 1.5707963},  // 100 + 1 + 21 + 20
      {YAxis{.Name = "Price", .NameStyle = StyleShow(), .AxisType = YAxisSecondary}, -42, 33,
       1.5707963},
      {YAxis{.Name = "Price", .NameStyle = {.Show = true, .TextRotationDegrees = -90}}, 142, 33,
       -1.5707963},
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    c.axis.Render(r, kCanvas, OneToThree(), kDefaults, kTicks);
    ASSERT_EQ(r.Texts.size(), 4u);
    // The three tick labels come first, so the name is the fourth text.
    const auto& name = r.Texts[3];
    EXPECT_EQ(name.Body, "Price");
    EXPECT_EQ(name.X, c.wantX);
    EXPECT_EQ(name.Y, c.wantY);  // 0 + 50 - 35 / 2
    ASSERT_TRUE(name.Rotation.has_value());
    EXPECT_NEAR(*name.Rotation, c.wantRadians, 1e-6);
  }
}

TEST(YAxis, DrawsTheZeroLineWithItsOwnStyle) {
  testing::FakeRenderer r;
  // Zero is halfway through -1 to 1, so it translates to 50 of 100 pixels and lands on row 50.
  const ContinuousRange range({.Min = -1, .Max = 1, .Domain = 100});
  const YAxis axis{
      .Zero = {.Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = {9, 9, 9, 255}},
               .Value = 0}};
  // With no ticks, only the axis line and the zero line are stroked.
  axis.Render(r, kCanvas, range, kDefaults, {});
  const auto strokes = r.PaintsOf("Stroke");
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_THAT(strokes[1].Path, ElementsAre("M 0 50", "L 100 50"));
  EXPECT_EQ(strokes[1].State.StrokeWidth, 2);

  testing::FakeRenderer hidden;
  // Giving Zero a value without Show draws nothing, which leaves the axis line alone.
  YAxis{.Zero = {.Value = 0}}.Render(hidden, kCanvas, range, kDefaults, {});
  EXPECT_EQ(hidden.PaintsOf("Stroke").size(), 1u);
}

TEST(YAxis, GridLinesAreHorizontal) {
  testing::FakeRenderer r;
  YAxis axis;
  axis.GridMajorStyle = {.Show = true, .StrokeWidth = 1, .StrokeColor = {200, 200, 200, 255}};
  axis.Render(r, kCanvas, OneToThree(), kDefaults, kTicks);
  const auto strokes = r.PaintsOf("Stroke");
  // The axis line, three marks and a single grid line, which lies on the middle tick's row and
  // spans the canvas from 0 to 100.
  ASSERT_EQ(strokes.size(), 5u);
  EXPECT_THAT(strokes[4].Path, ElementsAre("M 0 50", "L 100 50"));
  EXPECT_EQ(strokes[4].State.StrokeColor, (Color{200, 200, 200, 255}));
}

}  // namespace
}  // namespace tickmark
