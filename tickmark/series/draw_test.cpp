/*
 * Exercises the box, text and line drawing helpers against a fake renderer that records calls,
 * painted paths and texts. The style is checked in the State stored with each paint or text,
 * because the box and text helpers reset the renderer afterwards and its final state would show
 * nothing. Text sizes are predictable: by default the fake measures 7 pixels per character and 10
 * per line, and some tests pass other sizes to make the arithmetic distinctive. The line tests
 * share DrawLine, which fixes the canvas and the x range.
 */
#include "tickmark/series/draw.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tickmark/backend/colors.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kRed{255, 0, 0, 255};

TEST(DrawBox, TracesFivePointsWithoutCloseAndFillStrokesOnce) {
  testing::FakeRenderer r;
  // The box arguments are top, left, right, bottom, so the path starts at x 20, y 10. The last
  // line returns there explicitly, which is why no "Z" is expected.
  Draw::Box(r, NewBox(10, 20, 30, 40),
            Style{.StrokeWidth = 2, .StrokeColor = kBlue, .FillColor = kRed});
  ASSERT_EQ(r.Paints.size(), 1u);
  EXPECT_EQ(r.Paints[0].Op, "FillStroke");
  EXPECT_THAT(r.Paints[0].Path, ElementsAre("M 20 10", "L 30 10", "L 30 40", "L 20 40", "L 20 10"));
  EXPECT_EQ(r.Paints[0].State.FillColor, kRed);
  EXPECT_EQ(r.Paints[0].State.StrokeWidth, 2);
  EXPECT_EQ(r.Calls.back(), "ResetStyle");
}

TEST(DrawText, WritesTextOptionsDrawsAtTheBaselineAndResets) {
  testing::FakeRenderer r;
  const Style style{
      .StrokeWidth = 4, .FontSize = 14, .FontColor = kBlue, .TextRotationDegrees = 90};
  Draw::Text(r, "hello", 5, 25, style);
  ASSERT_EQ(r.Texts.size(), 1u);
  EXPECT_EQ(r.Texts[0].X, 5);
  EXPECT_EQ(r.Texts[0].Y, 25);
  EXPECT_EQ(r.Texts[0].State.FontSize, 14);
  EXPECT_EQ(r.Texts[0].State.FontColor, kBlue);
  EXPECT_EQ(r.Texts[0].State.StrokeWidth, 0);  // text options only
  ASSERT_TRUE(r.Texts[0].Rotation.has_value());
  // Degrees in the style reach the renderer as radians: 90 becomes pi / 2.
  EXPECT_NEAR(*r.Texts[0].Rotation, 1.5707963, 1e-6);
  EXPECT_EQ(r.Calls.back(), "ResetStyle");

  // Far-away coordinates reach the renderer clamped, not wrapped around.
  Draw::Text(r, "far", std::int64_t{1} << 40, -(std::int64_t{1} << 40), Style{});
  // The low 32 bits of 2 to the 40th are all zero, so plain truncation to int would give 0 here
  // instead of the limits.
  EXPECT_EQ(r.Texts[1].X, std::numeric_limits<int>::max());
  EXPECT_EQ(r.Texts[1].Y, std::numeric_limits<int>::min());
}

TEST(DrawText, InvalidUtf8ReachesTheRendererAsReplacementCharacters) {
  testing::FakeRenderer r;
  // The literal is split because a hex escape takes as many hex digits as follow it, and "b" is
  // one of them.
  Draw::Text(r,
             "a\xff"
             "b",
             0, 0, Style{});
  // A lead byte without its continuation gives one replacement character. The cut-off three-byte
  // sequence on the next line gives two, one for each of its bytes.
  Draw::TextWithin(r, "\xc3", NewBox(0, 0, 100, 100), Style{});
  Draw::Annotation(r, NewBox(0, 0, 100, 100), Style{}, 0, 0, "\xe2\x82");
  ASSERT_EQ(r.Texts.size(), 3u);
  EXPECT_EQ(r.Texts[0].Body,
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(r.Texts[1].Body, "\xEF\xBF\xBD");
  EXPECT_EQ(r.Texts[2].Body, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(DrawMeasureText, MeasuresUnderTheStyleAndResets) {
  testing::FakeRenderer r;
  EXPECT_EQ(Draw::MeasureText(r, "abc", Style{}).Width(), 21);
  // A quarter turn swaps the sides of the 21 by 10 text box.
  const Box rotated = Draw::MeasureText(r, "abc", Style{.TextRotationDegrees = 90});
  EXPECT_EQ(rotated.Width(), 10);
  EXPECT_EQ(rotated.Height(), 21);
  EXPECT_EQ(r.Calls.back(), "ResetStyle");
}

TEST(DrawTextWithin, AlignsEachLineInTheBox) {
  struct Case {
    TextHorizontalAlign h;
    // Centring halves the free space and rounds down: (100 - 31) / 2 = 34, plus the left edge 10,
    // gives 44. Right alignment gives 110 - 31 = 79. A value outside the enum is treated like
    // left.
    int wantX;
  };
  // A line 31 pixels wide in a box 100 wide starting at 10.
  const Case cases[] = {{TextHorizontalAlignCenter, 44},
                        {TextHorizontalAlignRight, 79},
                        {TextHorizontalAlignLeft, 10},
                        {TextHorizontalAlignUnset, 10},
                        {static_cast<TextHorizontalAlign>(7), 10}};
  for (const auto& c : cases) {
    testing::FakeRenderer r(31, 10);
    Draw::TextWithin(r, "x", NewBox(100, 10, 110, 150), Style{.TextHorizontalAlign = c.h});
    ASSERT_EQ(r.Texts.size(), 1u);
    EXPECT_EQ(r.Texts[0].X, c.wantX) << static_cast<int>(c.h);
    EXPECT_EQ(r.Texts[0].Y, 110) << static_cast<int>(c.h);  // top + line height
    EXPECT_EQ(r.Calls.back(), "ResetStyle");
  }
}

TEST(DrawTextWithin, PlacesTheBlockVertically) {
  struct Case {
    TextVerticalAlign v;
    // A baseline is its line's top plus the height 11, and the next one lies 11 + 5 = 16 lower.
    // From the box top that gives 111 and 127; in the middle case the block starts at 136, giving
    // 147 and 163.
    std::vector<int> wantBaselines;
  };
  // Two lines 11 high, 5 apart: a block 27 high in a box from 100 to 200.
  const Case cases[] = {
      {TextVerticalAlignUnset, {111, 127}},
      {TextVerticalAlignTop, {111, 127}},
      {TextVerticalAlignBaseline, {84, 100}},  // the block ends at the top edge
      {TextVerticalAlignBottom, {84, 100}},
      {TextVerticalAlignMiddle, {147, 163}},  // (100 - 27) / 2 = 36 down
      {TextVerticalAlignBoxBottom, {184, 200}},
      {static_cast<TextVerticalAlign>(42), {111, 127}},
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r(7, 11);
    // The box is 50 wide, far more than one character needs, so only the newline splits the text.
    Draw::TextWithin(r, "a\nb", NewBox(100, 0, 50, 200),
                     Style{.TextVerticalAlign = c.v, .TextWrap = TextWrapWord});
    std::vector<int> baselines;
    for (const auto& t : r.Texts)
      baselines.push_back(t.Y);
    EXPECT_EQ(baselines, c.wantBaselines) << static_cast<int>(c.v);
  }
}

TEST(DrawTextWithin, WrapsToTheBoxWidthAndRotatedLinesHangFromTheirSlot) {
  testing::FakeRenderer r;
  Draw::TextWithin(
      r, "aa bb cc", NewBox(0, 0, 40, 100),
      Style{.TextHorizontalAlign = TextHorizontalAlignCenter, .TextWrap = TextWrapWord});
  std::vector<std::string> bodies;
  for (const auto& t : r.Texts)
    bodies.push_back(t.Body);
  // "aa bb " reaches 42: the space breaks and opens the next line.
  EXPECT_THAT(bodies, ElementsAre("aa", "bb cc"));
  EXPECT_EQ(r.Texts[0].X, 13);  // (40 - 14) / 2
  EXPECT_EQ(r.Texts[1].X, 2);   // (40 - 35) / 2

  testing::FakeRenderer rotated;
  // A rotated line takes the top of its slot, 50, as its y; an upright one would have the line
  // height added.
  Draw::TextWithin(rotated, "ab", NewBox(50, 0, 100, 100), Style{.TextRotationDegrees = 90});
  ASSERT_EQ(rotated.Texts.size(), 1u);
  EXPECT_EQ(rotated.Texts[0].Y, 50);
}

// A canvas 100 x 100 at the origin; x 0..4 over the full width.
struct LineSeriesCase {
  std::vector<double> ys;
  double ymin, ymax;
};

// Draws one line series and returns the renderer for inspection. One x unit is 25 pixels, so x
// values 0, 2 and 4 land on columns 0, 50 and 100.
testing::FakeRenderer DrawLine(const std::vector<double>& xs, const std::vector<double>& ys,
                               double ymin, double ymax, const Style& style) {
  testing::FakeRenderer r;
  ContinuousRange xr({.Min = 0, .Max = 4, .Domain = 100});
  ContinuousRange yr({.Min = ymin, .Max = ymax, .Domain = 100});
  ContinuousSeries s({.XValues = xs, .YValues = ys});
  Draw::LineSeries(r, NewBox(0, 0, 100, 100), xr, yr, style, s);
  return r;
}

const Style kStrokeAndFill{.StrokeWidth = 1, .StrokeColor = kBlue, .FillColor = kRed};

TEST(DrawLineSeries, ClosesTheAreaAtTheZeroRowButNeverBelowTheCanvas) {
  struct Case {
    double ymin, ymax;
    std::string base;
  };
  // The row of 0 is 100 minus its translated value. For the range 1 to 5 that value is -25, and
  // row 125 is held at the canvas bottom, 100. For -6 to -2 it is 150, and row -50 is kept as it
  // is.
  const Case cases[] = {
      {-2, 2, "50"},    // 0 inside the range: its row
      {1, 5, "100"},    // the range lies above 0: the canvas bottom
      {-6, -2, "-50"},  // the range lies below 0: the row of 0, above the canvas
  };
  for (const auto& c : cases) {
    // The values run minimum, maximum, minimum, so the line itself has the same pixels in each
    // case and only the base row differs.
    const auto r = DrawLine({0, 2, 4}, {c.ymin, c.ymax, c.ymin}, c.ymin, c.ymax, kStrokeAndFill);
    const auto fills = r.PaintsOf("Fill");
    ASSERT_EQ(fills.size(), 1u) << c.ymin;
    EXPECT_THAT(fills[0].Path, ElementsAre("M 0 100", "L 50 0", "L 100 100", "L 100 " + c.base,
                                           "L 0 " + c.base, "L 0 100"))
        << c.ymin;
    EXPECT_EQ(fills[0].State.FillColor, kRed);
    EXPECT_TRUE(fills[0].State.StrokeColor.IsZero());  // fill options only
    const auto strokes = r.PaintsOf("Stroke");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_THAT(strokes[0].Path, ElementsAre("M 0 100", "L 50 0", "L 100 100"));
    // The line gets a paint of its own with stroke options only; a fill left over from the area
    // would show up here.
    EXPECT_TRUE(strokes[0].State.FillColor.IsZero());
  }
}

TEST(DrawLineSeries, FillNeedsAVisibleStroke) {
  struct Case {
    Style style;
    // A fill is expected only together with a stroke: the width must be above zero and the stroke
    // colour set. A fill colour alone paints neither.
    std::size_t fills, strokes;
  };
  const Case cases[] = {
      {Style{.FillColor = kRed}, 0, 0},
      {Style{.StrokeWidth = 0, .StrokeColor = kBlue, .FillColor = kRed}, 0, 0},
      {Style{.StrokeWidth = -1, .StrokeColor = kBlue, .FillColor = kRed}, 0, 0},
      {Style{.StrokeWidth = 1, .FillColor = kRed}, 0, 0},
      {Style{.StrokeWidth = 1, .StrokeColor = kBlue}, 0, 1},
      {kStrokeAndFill, 1, 1},
  };
  for (const auto& c : cases) {
    const auto r = DrawLine({0, 4}, {0, 1}, 0, 1, c.style);
    EXPECT_EQ(r.PaintsOf("Fill").size(), c.fills) << c.style.String();
    EXPECT_EQ(r.PaintsOf("Stroke").size(), c.strokes) << c.style.String();
  }
}

TEST(DrawLineSeries, OnePointDrawsADegenerateAreaAMoveAndOneDot) {
  Style style = kStrokeAndFill;
  style.DotColor = kBlue;
  style.DotWidth = 3;
  const auto r = DrawLine({2}, {1}, 0, 2, style);
  const auto fills = r.PaintsOf("Fill");
  ASSERT_EQ(fills.size(), 1u);
  // With one point the last and first columns coincide, so the area goes down to the base and
  // straight back up. The base is 100, the row of value 0.
  EXPECT_THAT(fills[0].Path, ElementsAre("M 50 50", "L 50 100", "L 50 100", "L 50 50"));
  const auto strokes = r.PaintsOf("Stroke");
  ASSERT_EQ(strokes.size(), 1u);
  // A lone move is still painted as a stroke, although it has no line segment.
  EXPECT_THAT(strokes[0].Path, ElementsAre("M 50 50"));
  EXPECT_THAT(r.CallsStartingWith("Circle"), ElementsAre("Circle 3 50 50"));
}

TEST(DrawLineSeries, DotProvidersVaryDotsPointByPoint) {
  Style style{.DotColorProvider = [](const Range&, const Range&, int index, double, double) {
    // The product must fit in 8 bits, which holds up to index 2 (200); index 3 would wrap to 44.
    return Color{static_cast<std::uint8_t>(index * 100), 0, 0, 255};
  }};
  const auto r = DrawLine({0, 2, 4}, {0, 1, 2}, 0, 2, style);
  // Width unset: 0; one circle per point, each filled and stroked in its own colour.
  EXPECT_THAT(r.CallsStartingWith("Circle"),
              ElementsAre("Circle 0 0 100", "Circle 0 50 50", "Circle 0 100 0"));
  const auto dots = r.PaintsOf("FillStroke");
  ASSERT_EQ(dots.size(), 3u);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(dots[2].State.FillColor, (Color{200, 0, 0, 255}));
  EXPECT_EQ(dots[2].State.StrokeColor, (Color{200, 0, 0, 255}));
  EXPECT_EQ(dots[2].State.StrokeWidth, 1);
  // The style has no stroke width or colour, so the dots appear without a line between them.
  EXPECT_THAT(r.PaintsOf("Stroke"), IsEmpty());

  // The width provider gets the point's index as well, so the two points below have dots of 2 and
  // 3.
  style.DotWidthProvider = [](const Range&, const Range&, int index, double, double) {
    return 2.0 + index;
  };
  EXPECT_THAT(DrawLine({0, 4}, {0, 2}, 0, 2, style).CallsStartingWith("Circle"),
              ElementsAre("Circle 2 0 100", "Circle 3 100 0"));
}

TEST(DrawLineSeries, EmptyProviderDrawsNothing) {
  const auto r = DrawLine({}, {}, 0, 1, kStrokeAndFill);
  // Checks calls rather than paints, so even a style write without drawing would fail.
  EXPECT_THAT(r.Calls, IsEmpty());
}

}  // namespace
}  // namespace tickmark
