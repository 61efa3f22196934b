/*
 * Checks callouts at two levels: AnnotationSeries, which measures, validates and cascades styles,
 * and the Draw functions beneath it, which turn one anchor and label into a box or a painted tag.
 * A fake renderer with fixed text sizes records calls, paints and texts, so the expected pixels
 * can be worked out by hand. FourLabels and OneToFour put four points on the diagonal of kCanvas.
 */
#include "tickmark/series/annotation_series.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "absl/strings/str_format.h"
#include "tickmark/backend/colors.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Top, left, right, bottom: a square of 100 pixels whose corner is off the origin, so a forgotten
// Left or Bottom offset shows up.
const Box kCanvas = NewBox(5, 5, 105, 105);

// Labels run from "1.0" to "4.0", three characters each, so the callouts are equally large and
// only their anchors differ.
AnnotationSeries FourLabels(Style style) {
  AnnotationSeries s({.Style = style});
  for (int i = 1; i <= 4; ++i) {
    s.Annotations.push_back(
        {.Label = absl::StrFormat("%d.0", i), .XValue = double(i), .YValue = double(i)});
  }
  return s;
}

// The domain equals the canvas side: 1 maps to offset 0 and 4 to offset 100, which puts the end
// points exactly on the canvas corners.
ContinuousRange OneToFour() {
  return ContinuousRange({.Min = 1, .Max = 4, .Domain = 100});
}

TEST(AnnotationSeries, MeasuresTheUnionOfItsCallouts) {
  // Labels 21 x 10: half height 5; the "4.0" callout at anchor (105, 5) reaches 105 + 5 + 5 +
  // 21 + 10 = 146, the "1.0" one at (5, 105) reaches down to 115.
  testing::FakeRenderer r(7, 10);
  const Box got = FourLabels(StyleShow()).Measure(r, kCanvas, OneToFour(), OneToFour(), Style{});
  // The top is 5 - 5 - 5 = -5, half the text height and the padding above the highest anchor. The
  // result is not cut to the canvas.
  EXPECT_TRUE(got.Equals(Box{-5, 5, 146, 115})) << got.String();
  EXPECT_FALSE(got.IsZero());
  EXPECT_FALSE(got.IsSet);
}

TEST(AnnotationSeries, InvisibleOrEmptySeriesMeasureAsTheNeutralBox) {
  const Box neutral{2147483647, 2147483647, 0, 0};
  testing::FakeRenderer r;
  // A stroke width makes the style non-zero while Show stays false, and it takes both to hide a
  // series.
  const auto hidden = FourLabels(Style{.StrokeWidth = 1});  // set but not shown
  EXPECT_TRUE(hidden.Measure(r, kCanvas, OneToFour(), OneToFour(), Style{}).Equals(neutral));
  hidden.Render(r, kCanvas, OneToFour(), OneToFour(), Style{});
  // Covers the Measure call above as well: both return before they touch the renderer.
  EXPECT_THAT(r.Calls, IsEmpty());
  EXPECT_TRUE(
      AnnotationSeries{}.Measure(r, kCanvas, OneToFour(), OneToFour(), Style{}).Equals(neutral));
  // An unset style counts as visible.
  EXPECT_FALSE(
      FourLabels(Style{}).Measure(r, kCanvas, OneToFour(), OneToFour(), Style{}).Equals(neutral));
}

TEST(AnnotationSeries, ValidateRequiresAnnotations) {
  const auto err = AnnotationSeries{}.Validate();
  ASSERT_TRUE(err);
  EXPECT_STREQ(err->what(), "annotation series requires annotations to be set and not empty");
  EXPECT_FALSE(FourLabels(Style{}).Validate());
}

TEST(DrawAnnotation, PaddingSidesFallBackToFiveUnlessTheBoxIsSet) {
  struct Case {
    Box padding;
    double strokeWidth;
    Box want;
  };
  // Anchor (50, 50), text 21 x 10.
  const Case cases[] = {
      {Box{}, 0, Box{40, 50, 91, 60}},
      {Box{0, 0, 0, 0, false}, 0, Box{40, 50, 91, 60}},
      {NewBox(0, 0, 0, 0), 0, Box{45, 50, 81, 55}},
      {Box{1, 2, 3, 4}, 0, Box{44, 50, 86, 59}},
      {Box{}, 2.7, Box{40, 50, 93, 60}},  // the truncated stroke width widens the box
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    const Style style{.Padding = c.padding, .StrokeWidth = c.strokeWidth};
    const Box got = Draw::MeasureAnnotation(r, kCanvas, style, 50, 50, "abc");
    EXPECT_TRUE(got.Equals(c.want)) << c.padding.String() << ": " << got.String();
    // Measuring has to set a font first, so the last call must clear it again.
    EXPECT_EQ(r.Calls.back(), "ResetStyle");
  }
}

TEST(DrawAnnotation, TracesAPointedTagAndCentresTheLabelOnTheAnchor) {
  testing::FakeRenderer r;
  const Style style{.StrokeWidth = 1,
                    .StrokeColor = {0, 0, 0, 255},
                    .FillColor = {255, 255, 255, 255},
                    .FontSize = 10,
                    .FontColor = {51, 51, 51, 255}};
  Draw::Annotation(r, kCanvas, style, 38, 72, "2.0");
  ASSERT_EQ(r.Paints.size(), 1u);
  EXPECT_EQ(r.Paints[0].Op, "FillStroke");
  // Starts at the tip and runs clockwise. The body begins 10 pixels to the right, at 48, and ends
  // at 48 + 5 + 21 + 5 = 79; it reaches 5 + 5 = 10 pixels above and below y 72.
  EXPECT_THAT(r.Paints[0].Path,
              ElementsAre("M 38 72", "L 48 62", "L 79 62", "L 79 82", "L 48 82", "L 38 72", "Z"));
  EXPECT_EQ(r.Paints[0].State.FillColor, (Color{255, 255, 255, 255}));
  ASSERT_EQ(r.Texts.size(), 1u);
  EXPECT_EQ(r.Texts[0].X, 53);  // 38 + 10 + 5
  EXPECT_EQ(r.Texts[0].Y, 77);  // 72 + 5
  EXPECT_EQ(r.Texts[0].State.FontColor, (Color{51, 51, 51, 255}));
  EXPECT_EQ(r.Calls.back(), "ResetStyle");
}

TEST(AnnotationSeries, StylesCascadeFromAnnotationToSeriesToBuiltIn) {
  AnnotationSeries s({.Style = {.Show = true, .FontSize = 12}});
  // The first annotation has no style of its own and so shows the series and built-in layers; the
  // second overrides the fill alone.
  s.Annotations = {
      {.Label = "a", .XValue = 1, .YValue = 1},
      {.Style = {.FillColor = {1, 2, 3, 255}}, .Label = "b", .XValue = 4, .YValue = 4}};
  // The font size of 30 must not surface anywhere, while stroke width and colour must.
  const Style defaults{.StrokeWidth = 2, .StrokeColor = {9, 9, 9, 255}, .FontSize = 30};
  testing::FakeRenderer r;
  s.Render(r, kCanvas, OneToFour(), OneToFour(), defaults);
  const auto tags = r.PaintsOf("FillStroke");
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].State.FillColor, DefaultAnnotationFillColor);
  EXPECT_EQ(tags[1].State.FillColor, (Color{1, 2, 3, 255}));
  EXPECT_EQ(tags[0].State.StrokeColor, (Color{9, 9, 9, 255}));  // the chart defaults' stroke
  EXPECT_EQ(tags[0].State.StrokeWidth, 2);
  ASSERT_EQ(r.Texts.size(), 2u);
  EXPECT_EQ(r.Texts[0].State.FontSize, 12);  // the series style over the built-in 10
  EXPECT_EQ(r.Texts[0].State.FontColor, DefaultTextColor);
  // Anchors: (5, 105) and (105, 5); later annotations are drawn over earlier ones.
  EXPECT_EQ(tags[0].Path.front(), "M 5 105");
  EXPECT_EQ(tags[1].Path.front(), "M 105 5");
}

}  // namespace
}  // namespace tickmark
