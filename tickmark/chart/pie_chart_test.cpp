/*
 * Checks the pie chart without a real back-end, from its defaults and style rules up to whole
 * renders. Most render tests pass a record through RenderFake to a fake renderer and then read
 * what it kept: the calls in order, the texts and paints with the style in force, and, in
 * ArcRenderer, the arcs as numbers. Expected positions are worked out from the default 1024 by
 * 1024 image with 5 pixels of padding. In the recorded paints index 0 is the background, 1 the
 * canvas and 2 the first slice, and the tests rely on that order.
 */
#include "tickmark/chart/pie_chart.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/internal/pie_chart_layout.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/values_chart.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"
#include "tickmark/testing/pie_values_test.hpp"
#include "tickmark/testing/values_chart_test.hpp"

namespace tickmark {

namespace {

using ::testing::ElementsAre;
using testing::FakeFontPtr;
using testing::SevenSlices;
using testing::TextOf;

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr Color kBlack{0, 0, 0, 255};

// A fake renderer that also keeps every arc as numbers.
class ArcRenderer : public testing::FakeRenderer {
 public:
  struct Arc {
    int cx, cy;
    double rx, ry, start, delta;
  };
  // The fake's recorded paths hold moves, lines and closes but no arcs, so the angles can only be
  // checked through this list. The base call stays so that the fake's own record remains complete.
  void ArcTo(int cx, int cy, double rx, double ry, double start, double delta) override {
    FakeRenderer::ArcTo(cx, cy, rx, ry, start, delta);
    Arcs.push_back({cx, cy, rx, ry, start, delta});
  }
  std::vector<Arc> Arcs;
};

// Renders c through r with the fake font; the error message, or "" on success.
std::string RenderFake(PieChart c, testing::FakeRenderer& r, int* width = nullptr,
                       int* height = nullptr) {
  // The record arrives by value and is moved on, so a test that cares about the caller's own
  // object has to call Render directly.
  return testing::RenderFake<PieChart>(std::move(c), r, width, height);
}

TEST(PieChart, GettersFallBackToDefaults) {
  const PieChart unset;
  EXPECT_EQ(unset.GetWidth(), 1024);
  EXPECT_EQ(unset.GetHeight(), 1024);
  EXPECT_EQ(unset.GetDPI(), 92);
  EXPECT_EQ(unset.GetDPI(100), 100);
  EXPECT_EQ(unset.GetFont(), nullptr);
  // Comparing addresses shows that the getter hands out the shared palette itself and not a copy.
  EXPECT_EQ(&unset.GetColorPalette(), AlternateColorPalette.get());

  const PieChart set{.Width = 300, .Height = 200, .DPI = 72, .Font = FakeFontPtr()};
  EXPECT_EQ(set.GetWidth(), 300);
  EXPECT_EQ(set.GetHeight(), 200);
  EXPECT_EQ(set.GetDPI(), 72);
  // The fallback counts only while DPI is 0; here the set 72 wins over 100.
  EXPECT_EQ(set.GetDPI(100), 72);
  EXPECT_EQ(set.GetFont(), FakeFontPtr());
}

TEST(PieChart, BoxIsInsideTheBackgroundPadding) {
  // 1024 less 5 on the far sides gives 1019.
  EXPECT_TRUE(PieChart{}.Box().Equals(NewBox(5, 5, 1019, 1019)));
  const PieChart padded{.Background = {.Padding = {10, 20, 30, 40}}};
  // Boxes list top, left, right, bottom: the right edge is 1024 - 30 = 994 and the bottom 1024 -
  // 40 = 984.
  EXPECT_TRUE(padded.Box().Equals(NewBox(10, 20, 994, 984)));
  // An explicitly set zero padding counts.
  const PieChart flush{.Width = 100, .Height = 50, .Background = {.Padding = NewBox(0, 0, 0, 0)}};
  EXPECT_TRUE(flush.Box().Equals(NewBox(0, 0, 100, 50)));
}

TEST(PieChart, CanvasIsTheChartBoxWhateverItsShape) {
  EXPECT_TRUE(internal::PieChartCanvas(PieChart{}).Equals(NewBox(5, 5, 1019, 1019)));
  // The canvas is not squared off: at height 600 it is 1014 by 590, and the circle is fitted only
  // when the body is drawn.
  EXPECT_TRUE(internal::PieChartCanvas(PieChart{.Height = 600}).Equals(NewBox(5, 5, 1019, 595)));
}

TEST(PieChart, FontSizesFollowTheSmallerSide) {
  struct Case {
    std::int64_t width, height;
    double title, labels;
  };
  // The rows sit on both sides of the size steps. Titles and labels share the steps at 2048 and
  // 1024, but at exactly 512 the title still gets 18 while labels drop to 12, and at exactly 256
  // the title gets 12 and labels 10. Rows such as 2047 by 3000 show that the smaller side decides.
  const Case cases[] = {
      {4096, 2048, 48, 48}, {2048, 2048, 48, 48}, {2047, 3000, 24, 24}, {1024, 1024, 24, 24},
      {1023, 1023, 18, 18}, {513, 600, 18, 18},   {512, 512, 18, 12},   {511, 511, 12, 12},
      {257, 257, 12, 12},   {256, 256, 12, 10},   {255, 900, 10, 10},   {1, 1, 10, 10},
  };
  for (const auto& c : cases) {
    const PieChart chart{.Width = c.width, .Height = c.height};
    EXPECT_EQ(internal::TitleFontSize(std::min(chart.GetWidth(), chart.GetHeight())), c.title)
        << c.width << "x" << c.height;
    EXPECT_EQ(internal::PieChartLabelFontSize(chart), c.labels) << c.width << "x" << c.height;
  }
}

// The style of the first slice before any value's own Style is laid over it.
Style SliceStyle(const PieChart& c) {
  return internal::PieChartSliceStyle(c, c.GetColorPalette(), c.Font, 0);
}
Style BackgroundStyle(const PieChart& c) {
  return c.Background.InheritFrom(internal::BackgroundDefaults(c.GetColorPalette()));
}
Style CanvasStyle(const PieChart& c) {
  return c.Canvas.InheritFrom(internal::PieChartCanvasDefaults(c.GetColorPalette()));
}

TEST(PieChart, DefaultStylesComeFromThePalette) {
  const PieChart chart{.Font = FakeFontPtr()};
  // Index 1 is used so that a colour stuck at the first palette entry would show. The font size of
  // 24 follows from the default side of 1024.
  const Style slice = internal::PieChartSliceStyle(chart, chart.GetColorPalette(), chart.Font, 1);
  EXPECT_EQ(slice.StrokeColor, ColorWhite);
  EXPECT_EQ(slice.StrokeWidth, 5);
  EXPECT_EQ(slice.FillColor, GetAlternateColor(1));
  EXPECT_EQ(slice.FontSize, 24);
  EXPECT_EQ(slice.FontColor, DefaultTextColor);
  EXPECT_EQ(slice.Font, FakeFontPtr());

  // SliceStyle wins over the defaults.
  const PieChart styled{.SliceStyle = {.StrokeWidth = 1, .FontSize = 8}};
  EXPECT_EQ(SliceStyle(styled).StrokeWidth, 1);
  EXPECT_EQ(SliceStyle(styled).FontSize, 8);
  // Styles are merged field by field: setting the stroke width and font size leaves the palette
  // fill in place.
  EXPECT_EQ(SliceStyle(styled).FillColor, GetAlternateColor(0));

  const PieChart dark{.Background = {.FillColor = kBlack}, .Canvas = {.FillColor = kBlack}};
  EXPECT_EQ(BackgroundStyle(dark).FillColor, kBlack);
  // Only the fill was set, so the stroke must still come from the defaults.
  EXPECT_EQ(BackgroundStyle(dark).StrokeColor, DefaultBackgroundStrokeColor);
  EXPECT_EQ(CanvasStyle(dark).FillColor, kBlack);
  EXPECT_EQ(CanvasStyle(PieChart{}).FillColor, DefaultCanvasColor);
}

TEST(PieChart, RenderFailures) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The index in a non-finite message is the position in the caller's list, as in {1, nan}, which
  // names value 1. Zero and negative numbers are finite, so they fail with the other message, and
  // only when nothing positive is left. The too-wide case is 2 to the 40th, beyond the int that a
  // provider takes for its sizes.
  testing::ExpectFailures<PieChart>({
      {"no values", {}, "please provide at least one value", false},
      {"all zero",
       {.Values = {{.Label = "Blue", .Value = 0},
                   {.Label = "Green", .Value = 0},
                   {.Label = "Gray", .Value = 0}}},
       "pie chart must contain at least (1) non-zero value",
       true},
      {"all negative",
       {.Values = {{.Value = -1}, {.Value = -5}}},
       "pie chart must contain at least (1) non-zero value",
       true},
      {"nan",
       {.Values = {{.Value = 1}, {.Value = nan}}},
       "pie chart value 1 is not a finite number",
       false},
      {"infinite", {.Values = {{.Value = inf}}}, "pie chart value 0 is not a finite number", false},
      {"negative infinity",
       {.Values = {{.Value = 3}, {.Value = -inf}}},
       "pie chart value 1 is not a finite number",
       false},
      {"negative width",
       {.Width = -1, .Values = {{.Value = 1}}},
       "chart width and height must be positive",
       false},
      {"negative height",
       {.Height = -400, .Values = {{.Value = 1}}},
       "chart width and height must be positive",
       false},
      {"too wide",
       {.Width = std::int64_t{1} << 40, .Values = {{.Value = 1}}},
       "chart width and height must be at most 2147483647",
       false},
  });
}

TEST(PieChart, ProviderFailuresAreReported) {
  std::ostringstream out;
  const PieChart chart{.Font = FakeFontPtr(), .Values = {{.Value = 1}}};
  try {
    // An error thrown inside the provider must reach the caller with its message unchanged.
    chart.Render([](int, int) -> std::unique_ptr<Renderer> { throw Error("no renderer today"); },
                 out);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "no renderer today");
  }
  try {
    chart.Render([](int, int) { return std::unique_ptr<Renderer>(); }, out);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "renderer provider returned no renderer");
  }
  // A provider that holds no function has to end in Error as well, like one that returns null.
  EXPECT_THROW(chart.Render(RendererProvider(), out), Error);
  // Checked after all three failures: none of them may leave a byte in the stream.
  EXPECT_TRUE(out.str().empty());
}

TEST(PieChart, SlicesRunClockwiseFromThreeOClockAroundTheCentre) {
  ArcRenderer r;
  int width = 0, height = 0;
  ASSERT_EQ(RenderFake({.Values = SevenSlices()}, r, &width, &height), "");
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 1024);
  EXPECT_EQ(r.Saves, 1);
  ASSERT_EQ(r.Arcs.size(), 7u);
  double expectedStart = 0;
  for (const auto& arc : r.Arcs) {
    EXPECT_EQ(arc.cx, 512);
    EXPECT_EQ(arc.cy, 512);
    // The box is 1014 wide, so the radius is 507.
    EXPECT_EQ(arc.rx, 507);
    EXPECT_EQ(arc.ry, 507);
    EXPECT_NEAR(arc.start, expectedStart, 1e-12);
    // A slice has to start at the sum of the sweeps before it, which rules out both gaps and
    // overlaps between neighbours.
    expectedStart += arc.delta;
  }
  EXPECT_NEAR(r.Arcs[0].delta * 180 / std::numbers::pi, 76.572, 1e-3);  // 0.2127 of a turn
  // Together the rounded-down shares leave a sliver of 0.0004 of a turn.
  EXPECT_NEAR(expectedStart, 0.9996 * kTwoPi, 1e-9);

  // Each slice: its style, a move to the centre, the arc, back to the centre, closed, painted.
  const auto fills = r.PaintsOf("FillStroke");
  ASSERT_EQ(fills.size(), 9u);  // background, canvas, seven slices
  const auto& first = fills[2];
  // Three entries and not four, because the fake leaves the arc out of the path.
  ASSERT_EQ(first.Path.size(), 3u);
  EXPECT_EQ(first.Path[0], "M 512 512");
  EXPECT_EQ(first.Path[1], "L 512 512");
  EXPECT_EQ(first.Path[2], "Z");
  EXPECT_EQ(first.State.FillColor, GetAlternateColor(0));
  EXPECT_EQ(first.State.StrokeColor, ColorWhite);
  EXPECT_EQ(first.State.StrokeWidth, 5);
  // Seven slices fill indexes 2 to 8, so the last one takes palette entry 6.
  EXPECT_EQ(fills[8].State.FillColor, GetAlternateColor(6));
}

TEST(PieChart, LabelsAreCentredAtTwoThirdsOfTheRadius) {
  testing::FakeRenderer r;  // 7 pixels a character, 10 high
  ASSERT_EQ(RenderFake({.Values = SevenSlices()}, r), "");
  ASSERT_EQ(r.Texts.size(), 7u);
  // Label points (777, 721) and (391, 827), less half the text width, plus half its height.
  const auto* blue = TextOf(r, "Blue");
  ASSERT_NE(blue, nullptr);
  // Four characters of 7 pixels are 28 wide, half of which is 14.
  EXPECT_EQ(blue->X, 777 - 14);
  EXPECT_EQ(blue->Y, 721 + 5);
  EXPECT_EQ(blue->State.FontSize, 24);
  EXPECT_EQ(blue->State.FontColor, DefaultTextColor);
  const auto* green = TextOf(r, "Green");
  ASSERT_NE(green, nullptr);
  // Five characters are 35 wide; half of that is rounded down to 17.
  EXPECT_EQ(green->X, 391 - 17);
  EXPECT_EQ(green->Y, 827 + 5);
  // Labels come after every slice.
  const auto lastPaint = std::find(r.Calls.rbegin(), r.Calls.rend(), "FillStroke");
  const auto firstText = std::find_if(r.Calls.begin(), r.Calls.end(), [](const std::string& c) {
    return c.rfind("Text ", 0) == 0;
  });
  // Turns the reverse iterator into a forward index: in a list of 10 calls a hit on the last one
  // gives 10 - 0 - 1 = 9. The first text must come after that paint.
  EXPECT_GT(firstText - r.Calls.begin(), r.Calls.rend() - lastPaint - 1);
}

TEST(PieChart, WideChartDrawsTheWholeBoxAndACircleOfTheSmallerSide) {
  ArcRenderer r;
  ASSERT_EQ(RenderFake({.Height = 600,
                        .Canvas = {.FillColor = ColorLightGray},
                        .Values = {{.Value = 1}, {.Value = 3}}},
                       r),
            "");
  const auto fills = r.PaintsOf("FillStroke");
  ASSERT_GE(fills.size(), 2u);
  // The background covers the whole image, while the canvas checked next keeps the 5 pixel margin.
  EXPECT_THAT(fills[0].Path, ElementsAre("M 0 0", "L 1024 0", "L 1024 600", "L 0 600", "L 0 0"));
  EXPECT_THAT(fills[1].Path, ElementsAre("M 5 5", "L 1019 5", "L 1019 595", "L 5 595", "L 5 5"));
  EXPECT_EQ(fills[1].State.FillColor, ColorLightGray);
  ASSERT_EQ(r.Arcs.size(), 2u);
  EXPECT_EQ(r.Arcs[0].cx, 512);
  EXPECT_EQ(r.Arcs[0].cy, 300);
  // Half of the 590 pixels between 5 and 595; the width of 1014 plays no part.
  EXPECT_EQ(r.Arcs[0].rx, 295);
  EXPECT_DOUBLE_EQ(r.Arcs[1].start, r.Arcs[0].delta);
  // Values 1 and 3 add up to 4, so the first slice is a quarter turn and the second starts there.
  EXPECT_DOUBLE_EQ(r.Arcs[0].delta, kTwoPi / 4);
}

TEST(PieChart, SharesAreTakenOfThePositiveValuesOnly) {
  struct Case {
    const char* name;
    Values values;
    std::vector<double> turns;  // each slice's sweep, in turns
  };
  // With -10, 1, -3 and 3 the sum is 4, hence 0.25 and 0.75. Next to 1e300 the small values have a
  // share of 0 but are still positive, so they stay as slices and three arcs are expected. Two
  // values of 1.5e308 add up to more than a double can hold; a plain sum would be infinite, yet
  // the shares must come out as halves.
  const std::vector<Case> cases = {
      {"single value is a full turn", {{.Value = 42}}, {1.0}},
      {"zero dropped",
       {{.Label = "Blue", .Value = 5},
        {.Label = "Green", .Value = 5},
        {.Label = "Gray", .Value = 0}},
       {0.5, 0.5}},
      // Counting -1 in the sum would sweep 1.25 turns.
      {"negative dropped", {{.Value = 5}, {.Value = -1}}, {1.0}},
      {"negatives among positives",
       {{.Value = -10}, {.Value = 1}, {.Value = -3}, {.Value = 3}},
       {0.25, 0.75}},
      {"enormous among tiny", {{.Value = 1e300}, {.Value = 1}, {.Value = 1e-300}}, {1.0, 0, 0}},
      {"huge values", {{.Value = 1.5e308}, {.Value = 1.5e308}}, {0.5, 0.5}},
  };
  for (const auto& c : cases) {
    ArcRenderer r;
    ASSERT_EQ(RenderFake({.Values = c.values}, r), "") << c.name;
    // The count shows which values were dropped, and stopping here on a mismatch keeps the loop
    // below from reading past the arcs.
    ASSERT_EQ(r.Arcs.size(), c.turns.size()) << c.name;
    for (std::size_t i = 0; i < c.turns.size(); ++i) {
      EXPECT_NEAR(r.Arcs[i].delta, c.turns[i] * kTwoPi, 1e-12) << c.name << " slice " << i;
    }
  }
  // A single value sweeps at least a whole turn, so back-ends draw a full disc.
  ArcRenderer one;
  ASSERT_EQ(RenderFake({.Values = {{.Value = 0.3}}}, one), "");
  ASSERT_EQ(one.Arcs.size(), 1u);
  // At least, and not merely near: DrawBody leaves out the radii only when the sweep reaches two
  // pi, so a share a hair under 1 would bring the seam back.
  EXPECT_GE(one.Arcs[0].delta, kTwoPi);
  // The disc has no radii, so its stroke leaves no seam.
  const auto fills = one.PaintsOf("FillStroke");
  ASSERT_EQ(fills.size(), 3u);
  // No move and no line, only the close; the arc itself is not listed.
  EXPECT_THAT(fills[2].Path, ElementsAre("Z"));
}

TEST(PieChart, StylesCascadeFromValueOverSliceStyleOverDefaults) {
  ArcRenderer r;
  const Color red{255, 0, 0, 255};
  ASSERT_EQ(RenderFake({.SliceStyle = {.StrokeWidth = 1, .FontColor = red},
                        .Values = {{.Style = {.FillColor = kBlack}, .Label = "a", .Value = 1},
                                   {.Label = "b", .Value = 1}}},
                       r),
            "");
  const auto fills = r.PaintsOf("FillStroke");
  ASSERT_EQ(fills.size(), 4u);
  EXPECT_EQ(fills[2].State.FillColor, kBlack);
  // The first value sets only a fill, so its stroke width has to come from SliceStyle.
  EXPECT_EQ(fills[2].State.StrokeWidth, 1);
  // The second slice keeps palette entry 1 although the first did not use its own: colours go by
  // position.
  EXPECT_EQ(fills[3].State.FillColor, GetAlternateColor(1));
  ASSERT_EQ(r.Texts.size(), 2u);
  EXPECT_EQ(r.Texts[0].State.FontColor, red);
}

TEST(PieChart, EmptyLabelsAreSkippedAndLongOnesDrawnWhole) {
  testing::FakeRenderer r;
  const std::string longLabel(5000, 'x');
  // The long label is 35000 pixels wide in the fake font, far more than the chart, and still has
  // to arrive as one text, neither cut nor wrapped. The empty one keeps its slice but adds no
  // text.
  ASSERT_EQ(
      RenderFake({.Values = {{.Label = "", .Value = 1}, {.Label = longLabel, .Value = 1}}}, r), "");
  ASSERT_EQ(r.Texts.size(), 1u);
  EXPECT_EQ(r.Texts[0].Body, longLabel);
}

TEST(PieChart, TitleIsWrappedAndCentredInTheChartBox) {
  testing::FakeRenderer r;
  ASSERT_EQ(RenderFake({.Title = "Hello", .Values = {{.Value = 1}}}, r), "");
  EXPECT_EQ(TextOf(r, "Hello"), nullptr);  // TitleStyle.Show is false

  testing::FakeRenderer shown;
  ASSERT_EQ(
      RenderFake({.Title = "Hello", .TitleStyle = StyleShow(), .Values = {{.Value = 1}}}, shown),
      "");
  const auto* title = TextOf(shown, "Hello");
  ASSERT_NE(title, nullptr);
  // The box is 1014 wide and the title 35, which leaves 979; half of it rounded down is 489, so
  // the text starts at x 494.
  EXPECT_EQ(title->X, 5 + ((1014 - 35) >> 1));
  // Text is placed by its bottom, so the first line sits one text height below the top of the box.
  EXPECT_EQ(title->Y, 5 + 10);
  EXPECT_EQ(title->State.FontSize, 24);
}

TEST(PieChart, SmallChartsUseSmallerLabelsThanTitles) {
  struct Case {
    std::int64_t side;
    double labels, title;
  };
  // At these two sides the label and title steps differ, so a render that mixed up the two sizes
  // would fail.
  for (const Case c : {Case{512, 12, 18}, Case{256, 10, 12}}) {
    testing::FakeRenderer r;
    ASSERT_EQ(RenderFake({.Title = "T",
                          .TitleStyle = StyleShow(),
                          .Width = c.side,
                          .Height = c.side,
                          .Values = {{.Label = "L", .Value = 1}}},
                         r),
              "");
    ASSERT_NE(TextOf(r, "L"), nullptr);
    EXPECT_EQ(TextOf(r, "L")->State.FontSize, c.labels) << c.side;
    ASSERT_NE(TextOf(r, "T"), nullptr);
    EXPECT_EQ(TextOf(r, "T")->State.FontSize, c.title) << c.side;
  }
}

TEST(PieChart, ElementsAreDrawnLastWithTheCanvasAndTheFont) {
  testing::FakeRenderer r;
  std::vector<Box> boxes;
  std::vector<Style> defaults;
  // Keeps what the chart passes in, and draws a text so that its place among the calls can be
  // checked.
  const Renderable element = [&](Renderer& rr, const Box& canvas, const Style& d) {
    rr.Text("element", 0, 0);
    boxes.push_back(canvas);
    defaults.push_back(d);
  };
  ASSERT_EQ(RenderFake({.Values = {{.Value = 1}}, .Elements = {element, Renderable(), element}}, r),
            "");
  // Two calls for three entries: the empty one in the middle is skipped and does not stop the one
  // after it.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(boxes[0].Equals(NewBox(5, 5, 1019, 1019)));
  EXPECT_EQ(defaults[0].Font, FakeFontPtr());
  // Elements are given the chart's font but no fill, so a slice's colour must not leak into them.
  EXPECT_TRUE(defaults[0].FillColor.IsZero());
  // Nothing may be drawn between the last element and Save.
  EXPECT_EQ(r.Calls[r.Calls.size() - 2], "Text element 0 0");
  EXPECT_EQ(r.Calls.back(), "Save");
}

TEST(PieChart, RenderLeavesTheCallersRecordAsItWas) {
  testing::FakeRenderer r;
  std::ostringstream out;
  PieChart original{.Font = FakeFontPtr(), .Values = {{.Value = 5}, {.Value = -1}}};
  // Render is called directly because RenderFake takes the record by value and would leave this
  // object untouched whatever Render did.
  original.Render(testing::ProviderFor(r), out);
  // The -1 is left out of the pie, so finding it here shows that the dropping was not done in the
  // caller's list.
  EXPECT_THAT(original.Values.Values(), ElementsAre(5, -1));
  EXPECT_EQ(out.str(), "fake");
}

TEST(PieChart, TinyAndOddSizesRender) {
  // Up to side 10 the padding of 5 on both sides leaves no room: at 10 the box is empty, and at 1
  // its right edge is -4, left of its left edge. At 11 one pixel remains and halving gives radius
  // 0. Such charts must still render and save once, without a negative radius.
  for (std::int64_t side : {1, 2, 7, 10, 11}) {
    ArcRenderer r;
    EXPECT_EQ(RenderFake({.Width = side, .Height = side, .Values = SevenSlices()}, r), "") << side;
    EXPECT_EQ(r.Saves, 1) << side;
    for (const auto& arc : r.Arcs)
      EXPECT_GE(arc.rx, 0) << side;
  }
}

TEST(PieChart, SetsTheDpiOnTheRenderer) {
  testing::FakeRenderer r;
  ASSERT_EQ(RenderFake({.DPI = 144, .Values = {{.Value = 1}}}, r), "");
  // Matching the whole list also checks that the DPI is set exactly once in a render.
  EXPECT_THAT(r.CallsStartingWith("SetDPI"), ElementsAre("SetDPI 144"));
  testing::FakeRenderer d;
  ASSERT_EQ(RenderFake({.Values = {{.Value = 1}}}, d), "");
  EXPECT_THAT(d.CallsStartingWith("SetDPI"), ElementsAre("SetDPI 92"));
}

}  // namespace
}  // namespace tickmark
