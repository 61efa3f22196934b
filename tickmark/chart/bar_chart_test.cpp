/*
 * Checks the bar chart at two levels: single layout steps called directly for their range, canvas,
 * ticks, slot sizes and default styles, and whole renders whose result is read back from a fake
 * renderer. The fake records paints and texts, and the helpers below turn the recorded path
 * strings into boxes and lines that are compared with pixel positions worked out by hand. Those
 * positions rest on the fake's text size, 7 pixels a character and 10 high, and on the default
 * 1024 by 400 image. Records pile up in a renderer, so a test needs a new one for each render it
 * measures.
 */
#include "tickmark/chart/bar_chart.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/internal/bar_chart_layout.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/values_chart.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"
#include "tickmark/testing/values_chart_test.hpp"

namespace tickmark {

namespace {

// The render context a layout step sees, over r, with the chart's own font and palette.
internal::RenderContext ContextFor(const BarChart& c, Renderer& r) {
  // The font goes in as the chart has it, so a chart without one hands the step an empty pointer:
  // the default font that Render falls back on is not filled in here. Tests that lay out a whole
  // chart therefore set Font themselves.
  return {.R = r, .Font = c.Font, .Palette = c.GetColorPalette()};
}

using ::testing::ElementsAre;
using testing::FakeFontPtr;
using ::testing::HasSubstr;
using testing::TextOf;

// Serves both as the inverted ends of a range without values and as a finite bar value whose span,
// from -max to max, overflows to infinity.
constexpr double kMaxFloat = std::numeric_limits<double>::max();
constexpr Color kBlack{0, 0, 0, 255};

// The values 1 to n, all different, so the range taken from them is 1 to n. It takes n of at least
// 2 to render without a caller range or ticks, as a single bar gives a range of zero width.
Values Numbered(int n) {
  Values out;
  for (int i = 1; i <= n; ++i)
    out.push_back({.Value = static_cast<double>(i)});
  return out;
}

// The same values as Numbered(5), with labels of different lengths so that centring can be
// checked.
Values FiveNamed() {
  return {{.Label = "One", .Value = 1},
          {.Label = "Two", .Value = 2},
          {.Label = "Three", .Value = 3},
          {.Label = "Four", .Value = 4},
          {.Label = "Five", .Value = 5}};
}

// The paths of the renderer's strokes, each joined into one string.
std::vector<std::string> StrokePaths(const testing::FakeRenderer& r) {
  // One string for each stroke, in paint order, with the operations parted by single spaces, as in
  // "M 20 350 L 1014 350". Tests compare these strings whole or scan the numbers back out of them.
  std::vector<std::string> out;
  for (const auto& p : r.PaintsOf("Stroke")) {
    std::string joined;
    for (const auto& op : p.Path)
      joined += (joined.empty() ? "" : " ") + op;
    out.push_back(joined);
  }
  return out;
}

// The boxes painted by FillStroke after the background: the bars.
std::vector<Box> BarBoxes(const testing::FakeRenderer& r) {
  std::vector<Box> out;
  // The background is the first FillStroke of a render, which is why the loop starts at 1.
  // Anything else painted with FillStroke would be taken for a bar.
  const auto fills = r.PaintsOf("FillStroke");
  for (std::size_t i = 1; i < fills.size(); ++i) {
    // Operation 0 holds the top left corner and operation 2 the opposite one, which is enough to
    // rebuild the box. Paths give x before y, while NewBox takes top, left, right, bottom.
    int left, top, right, bottom;
    if (fills[i].Path.size() != 5 ||
        std::sscanf(fills[i].Path[0].c_str(), "M %d %d", &left, &top) != 2 ||
        std::sscanf(fills[i].Path[2].c_str(), "L %d %d", &right, &bottom) != 2) {
      // This failure does not stop the test. The entry is left out, so later boxes move down an
      // index and the size checks in the callers fail as well.
      ADD_FAILURE() << "not a box";
      continue;
    }
    out.push_back(NewBox(top, left, right, bottom));
  }
  return out;
}

// Renders c through r with the fake font; the error message, or "" on success.
std::string RenderFake(BarChart c, testing::FakeRenderer& r, int* width = nullptr) {
  // The chart is taken by value and moved on, so tests can pass a braced temporary. A caller's
  // range is still shared through its pointer.
  return testing::RenderFake<BarChart>(std::move(c), r, width);
}

TEST(BarChart, GettersFallBackToDefaults) {
  const BarChart unset;
  EXPECT_EQ(unset.GetDPI(), 92);
  EXPECT_EQ(unset.GetFont(), nullptr);
  EXPECT_EQ(unset.GetWidth(), 1024);
  EXPECT_EQ(unset.GetHeight(), 400);
  EXPECT_EQ(unset.GetBarSpacing(), 100);
  EXPECT_EQ(unset.GetBarWidth(), 50);
  // Comparing addresses shows that the getter hands out the shared palette object itself and not
  // an equal copy.
  EXPECT_EQ(&unset.GetColorPalette(), AlternateColorPalette.get());

  // Every value differs from its default, so a getter that ignored its field would be caught.
  const BarChart set{.Width = 1023,
                     .Height = 399,
                     .DPI = 100,
                     .BarWidth = 75,
                     .BarSpacing = 150,
                     .Font = FakeFontPtr()};
  EXPECT_EQ(set.GetDPI(), 100);
  EXPECT_EQ(set.GetFont(), FakeFontPtr());
  EXPECT_EQ(set.GetWidth(), 1023);
  EXPECT_EQ(set.GetHeight(), 399);
  EXPECT_EQ(set.GetBarSpacing(), 150);
  EXPECT_EQ(set.GetBarWidth(), 75);
}

// The sources are added one on top of the other, bars, then ticks, then a caller range, so each
// step shows that the new source wins over those already there.
TEST(BarChart, RangesComeFromCallerRangeElseTicksElseBars) {
  const auto empty = internal::BarChartRange(BarChart{});
  // Without bars the ends stay inverted, the largest float as minimum and its negative as maximum.
  // Such a range does not count as zero, so IsZero cannot be used to detect a chart without bars.
  EXPECT_FALSE(empty->IsZero());
  EXPECT_EQ(empty->GetMin(), kMaxFloat);
  EXPECT_EQ(empty->GetMax(), -kMaxFloat);

  BarChart chart{.Bars = {{.Value = 1}, {.Value = 10}}};
  auto fromBars = internal::BarChartRange(chart);
  EXPECT_EQ(fromBars->GetMin(), 1);  // zero is not added
  EXPECT_EQ(fromBars->GetMax(), 10);

  // The bars still run from 1 to 10. The result of 7 to 11 shows that ticks replace the bars'
  // range and are not merged with it, which would give 1 to 11.
  chart.YAxis.Ticks = {{.Value = 7, .Label = "Foo"}, {.Value = 11, .Label = "Foo2"}};
  auto fromTicks = internal::BarChartRange(chart);
  EXPECT_EQ(fromTicks->GetMin(), 7);
  EXPECT_EQ(fromTicks->GetMax(), 11);

  const auto caller = Make<ContinuousRange>({.Min = 5, .Max = 15});
  chart.YAxis.Range = caller;
  auto fromCaller = internal::BarChartRange(chart);
  // The very same object must come back, not a copy: this is how the domain set during layout
  // reaches the caller's range.
  EXPECT_EQ(fromCaller.get(), caller.get());
  EXPECT_EQ(fromCaller->GetMin(), 5);
  EXPECT_EQ(fromCaller->GetMax(), 15);

  // A zero caller range is left alone; a new one comes from the ticks.
  const auto zero = Make<ContinuousRange>({});
  chart.YAxis.Range = zero;
  auto notZero = internal::BarChartRange(chart);
  EXPECT_NE(notZero.get(), zero.get());
  EXPECT_EQ(notZero->GetMin(), 7);
  EXPECT_TRUE(zero->IsZero());
}

TEST(BarChart, CanvasAxesAndFormatters) {
  const BarChart unset;

  // With no padding set, the right edge is 1024 - 10 = 1014 and the bottom 400 - 50 = 350.
  const Box canvas = internal::BarChartBox(unset);
  EXPECT_FALSE(canvas.IsZero());
  EXPECT_TRUE(canvas.Equals(NewBox(20, 20, 1014, 350)));
  // Only the right and bottom padding count; the top and left margins are fixed.
  EXPECT_TRUE(
      internal::BarChartBox(
          BarChart{.Background = {.Padding = {.Top = 1, .Left = 2, .Right = 3, .Bottom = 4}}})
          .Equals(NewBox(20, 20, 1021, 396)));
  // A padding made of zeros by NewBox counts as set, unlike one left out, so the margins of 10 and
  // 50 drop to 0 and the canvas reaches the image's right and bottom edges.
  EXPECT_TRUE(internal::BarChartBox(BarChart{.Background = {.Padding = NewBox(0, 0, 0, 0)}})
                  .Equals(NewBox(20, 20, 1024, 400)));

  // The layout sets the range's domain to the canvas height.
  testing::FakeRenderer r;
  const BarChart bars{.Font = FakeFontPtr(), .Bars = Numbered(3)};
  // Resolve comes first because the layout takes its result together with the chart.
  const auto layout = internal::LayOutBarChart(bars, internal::Resolve(bars), ContextFor(bars, r));
  EXPECT_TRUE(layout.Canvas.Equals(canvas));
  // The canvas runs from 20 to 350, which is 330 pixels high.
  EXPECT_EQ(layout.YRange->GetDomain(), 330);
  EXPECT_TRUE(layout.YTicks.empty());  // the y axis is hidden
  // The category axis alone must not bring out value ticks; only the y axis' own Show does.
  const BarChart xOnly{.XAxis = StyleShow(), .Font = FakeFontPtr(), .Bars = Numbered(3)};
  EXPECT_TRUE(internal::LayOutBarChart(xOnly, internal::Resolve(xOnly), ContextFor(xOnly, r))
                  .YTicks.empty());
  const BarChart yShown{
      .YAxis = {.Style = StyleShow()}, .Font = FakeFontPtr(), .Bars = Numbered(3)};
  EXPECT_FALSE(internal::LayOutBarChart(yShown, internal::Resolve(yShown), ContextFor(yShown, r))
                   .YTicks.empty());

  EXPECT_EQ(internal::BarChartFormatter(unset)(1234.0), "1234.00");
  const BarChart custom{.YAxis = {.ValueFormatter = [](const FormatValue&) { return "x"; }}};
  EXPECT_EQ(internal::BarChartFormatter(custom)(1234.0), "x");
}

TEST(BarChart, AxesTicksOnlyForAShownYAxis) {
  testing::FakeRenderer r;
  const BarChart hidden{.Bars = Numbered(3)};
  auto yr = internal::BarChartRange(hidden);
  // The domain is the pixel length the ticks are spread over. Set here by hand, as no layout runs
  // in this test; the same range then serves all three charts, whose bars are equal.
  yr->SetDomain(100);
  EXPECT_TRUE(internal::BarChartTicks(hidden, ContextFor(hidden, r), *yr).empty());
  const BarChart shown{.YAxis = {.Style = StyleShow()}, .Bars = Numbered(3)};
  const auto ticks = internal::BarChartTicks(shown, ContextFor(shown, r), *yr);
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_EQ(ticks.front().Label, "1.00");
  EXPECT_EQ(ticks.back().Label, "3.00");
  // A tick given by the caller is used as it stands, so a single one stays single and no ticks are
  // generated around it.
  const BarChart explicitTicks{.YAxis = {.Style = StyleShow(), .Ticks = {{.Value = 2}}},
                               .Bars = Numbered(3)};
  EXPECT_EQ(internal::BarChartTicks(explicitTicks, ContextFor(explicitTicks, r), *yr).size(), 1u);
}

// With the embedded font measured by the SVG back-end, before any domain is set: just the ends.
TEST(BarChart, AxesTicksOfARangeWithoutDomain) {
  auto r = SVG(128, 128);
  BarChart chart{.Font = GetDefaultFont(), .Bars = Numbered(3)};
  auto yr = internal::BarChartRange(chart);
  EXPECT_TRUE(internal::BarChartTicks(chart, ContextFor(chart, *r), *yr).empty());
  chart.YAxis.Style = StyleShow();
  const auto ticks = internal::BarChartTicks(chart, ContextFor(chart, *r), *yr);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].Label, "1.00");
  EXPECT_EQ(ticks[1].Label, "3.00");
}

TEST(BarChart, GapsShrinkFirstThenBars) {
  // A slot is one bar and one gap, and total is the number of bars times the slot. For "gaps
  // shrink", 8 bars of 50 leave 994 - 400 = 594 pixels, or 74.25 a gap, rounded up to 75, so the
  // total is 8 * 125 = 1000. Rounding up can thus take the total past the canvas, and the render
  // has to make up for it.
  struct Case {
    const char* name;
    // As in the chart, 0 stands for the default: 50 for the width, 100 for the spacing.
    int bars, barWidth, barSpacing;
    std::int64_t width, spacing, total;
  };
  // The default canvas of a 1024 wide chart is 994 pixels wide.
  const Case cases[] = {
      {"fits", 5, 10, 0, 10, 100, 550},
      {"defaults fit", 5, 0, 0, 50, 100, 750},
      {"bars shrink once gaps are gone", 5, 250, 0, 199, 0, 995},
      {"gaps shrink", 8, 0, 0, 50, 75, 1000},
      {"no room for gaps", 20, 0, 0, 50, 0, 1000},
      {"both shrink to a pixel", 994, 0, 0, 1, 0, 994},
      {"wide gaps shrink", 5, 0, 300, 50, 149, 995},
  };
  for (const auto& c : cases) {
    const BarChart chart{
        .BarWidth = c.barWidth, .BarSpacing = c.barSpacing, .Bars = Numbered(c.bars)};
    const auto sizes = internal::BarChartSizes(chart, internal::BarChartBox(chart));
    // For 5 bars of 250 the gaps go to 0 first, and 994 / 5 = 198.8 then rounds up to 199 a bar.
    EXPECT_EQ(sizes.Width, c.width) << c.name;
    EXPECT_EQ(sizes.Spacing, c.spacing) << c.name;
    EXPECT_EQ(sizes.Total, c.total) << c.name;
  }
}

TEST(BarChart, TitleFontSizeFollowsTheSmallerSide) {
  // A side in pixels and the title size it gives. Most sides come in pairs, a power of two and the
  // number after it, which must give the same size.
  struct Case {
    std::int64_t side;
    double size;
  };
  for (const Case c : {Case{2049, 48}, Case{2048, 48}, Case{1025, 24}, Case{1024, 24},
                       Case{513, 18}, Case{512, 18}, Case{257, 12}, Case{256, 12}, Case{128, 10}}) {
    EXPECT_EQ(internal::TitleFontSize(c.side), c.size) << c.side;
  }
  // The smaller side decides: the title of a 3000 by 400 chart takes 12 points.
  testing::FakeRenderer r;
  std::ostringstream out;
  const BarChart wide{.Title = "Title",
                      .TitleStyle = StyleShow(),
                      .Width = 3000,
                      .Font = FakeFontPtr(),
                      .Bars = Numbered(2)};
  wide.Render(testing::ProviderFor(r), out);
  // The axes are hidden and the bars carry no labels, so the title is the only text. The height of
  // 400 decides its size, not the width of 3000.
  ASSERT_EQ(r.Texts.size(), 1u);
  EXPECT_EQ(r.Texts[0].State.FontSize, 12);
}

TEST(BarChart, DefaultStyles) {
  const BarChart chart{.Font = FakeFontPtr()};
  // The index picks the palette colour, used for both fill and outline.
  const Style bar = internal::BarChartBarDefaults(chart.GetColorPalette(), 2);
  EXPECT_EQ(bar.FillColor, GetAlternateColor(2));
  EXPECT_EQ(bar.StrokeColor, GetAlternateColor(2));
  EXPECT_EQ(bar.StrokeWidth, 3);
  const Style axes = internal::BarChartAxesDefaults(chart.GetColorPalette(), chart.Font);
  EXPECT_EQ(axes.StrokeColor, DefaultAxisColor);
  // A width of 0 means that showing an axis does not paint its line; tests about visible lines set
  // StrokeWidth to 1.
  EXPECT_EQ(axes.StrokeWidth, 0);
  EXPECT_EQ(axes.FontSize, 10);
  EXPECT_EQ(axes.Font, FakeFontPtr());
  EXPECT_EQ(axes.TextHorizontalAlign, TextHorizontalAlignCenter);
  EXPECT_EQ(axes.TextVerticalAlign, TextVerticalAlignTop);
  EXPECT_EQ(axes.TextWrap, TextWrapWord);
  // A field set on the chart's own style wins over the default that it inherits from.
  const BarChart black{.Background = {.FillColor = kBlack}};
  EXPECT_EQ(
      black.Background.InheritFrom(internal::BackgroundDefaults(black.GetColorPalette())).FillColor,
      kBlack);
}

TEST(BarChart, RenderFailures) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The last field is false for failures read off the record alone, such as no bars, a NaN value
  // or a negative size, and true for those that need the range or the canvas worked out. In the
  // last case a width of 30 less the right margin of 10 puts the right edge at 20, on the left
  // edge, so the canvas is 0 wide.
  testing::ExpectFailures<BarChart>({
      {"no bars", {}, "please provide at least one bar", false},
      {"all zero",
       {.Bars = {{.Label = "One", .Value = 0}, {.Label = "Two", .Value = 0}}},
       "invalid data range; cannot be zero",
       true},
      {"single bar", {.Bars = {{.Value = 3}}}, "invalid data range; cannot be zero", true},
      {"nan",
       {.Bars = {{.Value = 1}, {.Value = nan}}},
       "bar chart value 1 is not a finite number",
       false},
      {"infinite",
       {.Bars = {{.Value = -inf}, {.Value = 1}}},
       "bar chart value 0 is not a finite number",
       false},
      {"span beyond the largest float",
       {.Bars = {{.Value = -kMaxFloat}, {.Value = kMaxFloat}}},
       "invalid data range; cannot be infinite",
       true},
      {"nan caller range",
       {.YAxis = {.Range = Make<ContinuousRange>({.Min = 1, .Max = nan})}, .Bars = Numbered(2)},
       "invalid data range; cannot be nan",
       true},
      {"negative bar width",
       {.BarWidth = -1, .Bars = Numbered(2)},
       "bar width and bar spacing must not be negative",
       false},
      {"negative spacing",
       {.BarSpacing = -10, .Bars = Numbered(2)},
       "bar width and bar spacing must not be negative",
       false},
      {"negative width",
       {.Width = -1024, .Bars = Numbered(2)},
       "chart width and height must be positive",
       false},
      {"negative height",
       {.Height = -1, .Bars = Numbered(2)},
       "chart width and height must be positive",
       false},
      {"ten thousand bars",
       {.Bars = Numbered(10000)},
       "canvas too narrow: 994 pixels wide for 10000 bars (each bar needs a pixel)",
       true},
      {"ten thousand bars and both axes",
       {.XAxis = StyleShow(), .YAxis = {.Style = StyleShow()}, .Bars = Numbered(10000)},
       "canvas too narrow: 994 pixels wide for 10000 bars (each bar needs a pixel)",
       true},
      {"more bars than pixels",
       {.Bars = Numbered(995)},
       "canvas too narrow: 994 pixels wide for 995 bars (each bar needs a pixel)",
       true},
      {"no canvas left",
       {.Width = 30, .Bars = Numbered(2)},
       "canvas too narrow: 0 pixels wide for 2 bars (each bar needs a pixel)",
       true},
  });
}

// Pins the plain layout: five slots of 150 make 750 pixels, which fit in 994, so neither gaps nor
// bars shrink and the space left over stays on the right.
TEST(BarChart, BarsSitInSlotsFromTheCanvasLeft) {
  testing::FakeRenderer r;
  int width = 0;
  ASSERT_EQ(RenderFake({.Bars = Numbered(5)}, r, &width), "");
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(r.Saves, 1);
  const auto bars = BarBoxes(r);
  ASSERT_EQ(bars.size(), 5u);
  // Slots 150 wide, each bar 50 pixels into its slot; the smallest bar has no height, the others
  // reach up by ceil((value - 1) / 4 * 330).
  EXPECT_TRUE(bars[0].Equals(NewBox(350, 70, 120, 350))) << bars[0].String();
  // The value 2 gives (2 - 1) / 4 * 330 = 82.5, rounded up to 83, so the top is 350 - 83 = 267.
  // The left edge is 20 + 150 + 50 = 220.
  EXPECT_TRUE(bars[1].Equals(NewBox(267, 220, 270, 350))) << bars[1].String();
  // The largest value fills the whole height of 330 and so reaches the canvas top at 20.
  EXPECT_TRUE(bars[4].Equals(NewBox(20, 670, 720, 350))) << bars[4].String();
  const auto fills = r.PaintsOf("FillStroke");
  EXPECT_EQ(fills[1].State.FillColor, GetAlternateColor(0));
  EXPECT_EQ(fills[1].State.StrokeWidth, 3);
  EXPECT_EQ(fills[5].State.FillColor, GetAlternateColor(4));
  // No canvas is drawn, no axes by default.
  EXPECT_EQ(r.PaintsOf("FillStroke").size(), 6u);
  EXPECT_TRUE(r.PaintsOf("Stroke").empty());
  EXPECT_TRUE(r.Texts.empty());
}

TEST(BarChart, RoundedUpBarsNeverRunPastTheCanvas) {
  // 994 / 5 rounds up to 199 a bar, 995 in all: the canvas narrows to 990, 198 a bar.
  testing::FakeRenderer r;
  ASSERT_EQ(RenderFake({.BarWidth = 250, .Bars = Numbered(5)}, r), "");
  const auto bars = BarBoxes(r);
  ASSERT_EQ(bars.size(), 5u);
  EXPECT_EQ(bars[0].Left, 20);
  EXPECT_EQ(bars[0].Width(), 198);
  // The last bar ends at 1010, inside the canvas edge of 1014 that five bars of 199 would have
  // passed by a pixel.
  EXPECT_EQ(bars[4].Right, 20 + 990);

  // Many bars with a y axis: the last bar ends where the axis line is drawn.
  for (int n : {61, 200, 333, 900}) {
    testing::FakeRenderer many;
    ASSERT_EQ(
        RenderFake(
            {.BarWidth = 12, .YAxis = {.Style = StyleShow()}, .BarSpacing = 6, .Bars = Numbered(n)},
            many),
        "")
        << n;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const auto strokes = StrokePaths(many);
    ASSERT_FALSE(strokes.empty());
    // The first stroke is the value axis' vertical line, so x0 is its position and the canvas'
    // right edge.
    ASSERT_EQ(std::sscanf(strokes[0].c_str(), "M %d %d L %d %d", &x0, &y0, &x1, &y1), 4);
    const auto boxes = BarBoxes(many);
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(n));
    EXPECT_LE(boxes.back().Right, x0) << n;
    // Without this lower limit a canvas narrowed far too much would pass. The 3 is half of the 6
    // pixel spacing, the most that can remain to the right of the last bar inside its slot, and n
    // allows a pixel lost for each bar.
    EXPECT_GE(boxes.back().Right + 3 + n, x0) << n;  // and the canvas lost less than a pixel a bar
  }
}

TEST(BarChart, BarStyleOverridesDefaultsAndShowIsIgnored) {
  testing::FakeRenderer r;
  ASSERT_EQ(
      RenderFake(
          {.Bars = {{.Style = {.Show = false, .StrokeWidth = 1, .FillColor = kBlack}, .Value = 1},
                    {.Value = 2}}},
          r),
      "");
  // Three paints are the background and two bars, so the bar with Show false was drawn too.
  const auto fills = r.PaintsOf("FillStroke");
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_EQ(fills[1].State.FillColor, kBlack);
  EXPECT_EQ(fills[1].State.StrokeWidth, 1);
  // The style merges field by field: the bar set no stroke colour, so the default for its position
  // stays.
  EXPECT_EQ(fills[1].State.StrokeColor, GetAlternateColor(0));
  // Colours follow the bar's position, so the second bar takes colour 1 although the first did not
  // use its own fill.
  EXPECT_EQ(fills[2].State.FillColor, GetAlternateColor(1));
}

TEST(BarChart, XAxisAloneKeepsTheDefaultCanvas) {
  testing::FakeRenderer r;  // 7 pixels a character, 10 high
  ASSERT_EQ(RenderFake({.XAxis = {.Show = true, .StrokeWidth = 1}, .Bars = FiveNamed()}, r), "");
  // The axis line comes first, then one tick at the left edge of each slot, 150 pixels apart from
  // 20 to 620. No tick closes the last slot at 770.
  EXPECT_THAT(StrokePaths(r),
              ElementsAre("M 20 350 L 1014 350", "M 20 350 L 20 355", "M 170 350 L 170 355",
                          "M 320 350 L 320 355", "M 470 350 L 470 355", "M 620 350 L 620 355"));
  // Labels are centred in their slots, 10 pixels below the canvas.
  const auto* one = TextOf(r, "One");
  ASSERT_NE(one, nullptr);
  // "One" is 21 pixels wide, so it starts (150 - 21) >> 1 = 64 pixels into its slot, at 84.
  EXPECT_EQ(one->X, 20 + ((150 - 21) >> 1));
  // Text is placed by its baseline: the label's top lies at 350 + 10 and its height of 10 is
  // added.
  EXPECT_EQ(one->Y, 360 + 10);
  EXPECT_EQ(one->State.FontSize, 10);
  EXPECT_EQ(one->State.FontColor, DefaultTextColor);
  const auto* five = TextOf(r, "Five");
  ASSERT_NE(five, nullptr);
  // The fifth slot starts at 20 + 4 * 150 = 620.
  EXPECT_EQ(five->X, 620 + ((150 - 28) >> 1));
}

TEST(BarChart, EmptyAndLongLabels) {
  testing::FakeRenderer r;
  // One word without a space gives word wrapping nowhere to break. At 21 characters a line at most
  // it makes over 950 lines, far more than the image can hold, yet the render must still finish.
  const std::string longWord(20000, 'w');
  ASSERT_EQ(RenderFake({.XAxis = StyleShow(),
                        .YAxis = {.Style = StyleShow()},
                        .Bars = {{.Label = "", .Value = 1}, {.Label = longWord, .Value = 2}}},
                       r),
            "");
  EXPECT_EQ(r.Saves, 1);
  // The long word is broken between characters into lines that fit the slot.
  int pieces = 0;
  std::size_t chars = 0;
  for (const auto& t : r.Texts) {
    // Skips the value axis' labels, which hold only digits and a point.
    if (t.Body.find('w') == std::string::npos) continue;
    ++pieces;
    chars += t.Body.size();
    EXPECT_LT(static_cast<int>(t.Body.size()) * 7, 150);
  }
  EXPECT_GT(pieces, 1);
  // The pieces add up to the whole word, so breaking it neither drops nor repeats a character.
  EXPECT_EQ(chars, longWord.size());
}

// The canvas bottom of a chart with both axes shown, from where the x axis line is drawn.
std::int64_t CanvasBottom(const testing::FakeRenderer& r) {
  int x0, y0, x1, y1;
  for (const auto& p : StrokePaths(r)) {
    // The y axis' line is vertical and its ticks are 5 pixels long, so only a long horizontal line
    // from the canvas' left edge matches.
    if (std::sscanf(p.c_str(), "M %d %d L %d %d", &x0, &y0, &x1, &y1) == 4 && y0 == y1 &&
        x0 == 20 && x1 > 100) {
      return y0;
    }
  }
  ADD_FAILURE() << "no x axis line";
  return 0;
}

TEST(BarChart, TallLabelsLiftTheCanvasUntilTheyFit) {
  const std::string word(20, 'a');  // 140 pixels: one word a line in a 150 pixel slot
  // Two words and a space would need 287 pixels, more than the slot, so each word gets its own
  // line.
  std::string fiveLines = word;
  for (int i = 0; i < 4; ++i)
    fiveLines += " " + word;
  struct Case {
    const char* name;
    std::string label;
    std::int64_t bottom;
  };
  const Case cases[] = {
      // The y axis' lowest label sticks out 5 pixels below the canvas: that lifts it to 345.
      {"no labels", "", 345},
      {"one line fits in the padding", "short", 345},
      // 5 lines of 10 with 4 gaps of 5, a 10 pixel margin above and below: 90 from the canvas.
      {"five lines", fiveLines, 400 - 90},
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    Values bars = Numbered(5);
    // Only the middle bar gets the label: one tall label is enough to lift the canvas for the
    // whole chart.
    bars[2].Label = c.label;
    ASSERT_EQ(RenderFake({.XAxis = {.Show = true, .StrokeWidth = 1},
                          .YAxis = {.Style = StyleShow()},
                          .Bars = bars},
                         r),
              "")
        << c.name;
    EXPECT_EQ(CanvasBottom(r), c.bottom) << c.name;
    if (c.label == fiveLines) {
      // The last line's baseline sits 10 pixels above the image bottom.
      int lowest = 0;
      for (const auto& t : r.Texts) {
        // Matches only lines that are exactly one word, which also confirms where the text was
        // wrapped.
        if (t.Body == word) lowest = std::max(lowest, t.Y);
      }
      // With the canvas bottom at 310, the first baseline is at 330 and four steps of 15 lead to
      // 390.
      EXPECT_EQ(lowest, 390);
    }
  }
}

TEST(BarChart, YAxisIsDrawnOnTheRightOfTheCanvas) {
  testing::FakeRenderer r;
  // AxisType is set to the secondary side and has no effect on the result: the axis is still drawn
  // on the right edge.
  ASSERT_EQ(RenderFake(
                {.YAxis = {.Style = {.Show = true, .StrokeWidth = 1},
                           .AxisType = YAxisSecondary,
                           .Ticks = {{.Value = 0, .Label = "zero"}, {.Value = 10, .Label = "ten"}}},
                 .Bars = {{.Value = 0}, {.Value = 10}}},
                r),
            "");
  // Labels 10 pixels out and 4 characters wide at most: the canvas right moves in by 38.
  const std::int64_t right = 1014 - (10 + 28);
  const auto strokes = StrokePaths(r);
  // Two ticks give four strokes: the axis line, a mark at the canvas bottom, then a mark for each
  // tick. The tick of 0 lies on the bottom, so its mark has the same path as the one before it.
  ASSERT_EQ(strokes.size(), 4u);
  // Labels half a line tall stick out above and below: the canvas is 25 to 345.
  EXPECT_EQ(strokes[0], absl::StrFormat("M %d 25 L %d 345", right, right));
  EXPECT_EQ(strokes[1], absl::StrFormat("M %d 345 L %d 345", right, right + 5));
  EXPECT_EQ(strokes[2], absl::StrFormat("M %d 345 L %d 345", right, right + 5));
  EXPECT_EQ(strokes[3], absl::StrFormat("M %d 25 L %d 25", right, right + 5));
  const auto* ten = TextOf(r, "ten");
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(ten->X, right + 15);
  // The label is centred on its tick, so its baseline lies half of its 10 pixel height below 25.
  EXPECT_EQ(ten->Y, 25 + 5);
  // The bar of 10 reaches the top of the canvas.
  EXPECT_EQ(BarBoxes(r)[1].Top, 25);
}

// The domain left in the caller's range must be the 320 pixels of the canvas after the axis labels
// took their room, not the 330 it starts with. The ends stay 0 and 10, although the bars only
// cover 1 to 3.
TEST(BarChart, CallerRangeGetsTheFinalDomain) {
  testing::FakeRenderer r;
  const auto range = Make<ContinuousRange>({.Min = 0, .Max = 10});
  const BarChart chart{.YAxis = {.Style = StyleShow(), .AxisType = YAxisSecondary, .Range = range},
                       .Font = FakeFontPtr(),
                       .Bars = Numbered(3)};
  std::ostringstream out;
  chart.Render(testing::ProviderFor(r), out);
  EXPECT_EQ(range->GetDomain(), 345 - 25);
  EXPECT_EQ(range->GetMin(), 0);
  EXPECT_EQ(range->GetMax(), 10);
  // The record itself is unchanged.
  EXPECT_EQ(chart.YAxis.AxisType, YAxisSecondary);
  // Values below the range's minimum reach below the canvas; nothing is clipped.
  EXPECT_EQ(BarBoxes(r)[0].Bottom, 345);
}

TEST(BarChart, TitleAndElements) {
  testing::FakeRenderer r;
  std::vector<Box> canvases;
  std::vector<Style> defaults;
  // Keeps what each call receives, so the number of entries also shows how often elements were
  // drawn.
  const Renderable element = [&](Renderer&, const Box& canvas, const Style& d) {
    canvases.push_back(canvas);
    defaults.push_back(d);
  };
  ASSERT_EQ(RenderFake({.Title = "Test Title",
                        .TitleStyle = StyleShow(),
                        .Bars = Numbered(2),
                        .Elements = {element, Renderable()}},
                       r),
            "");
  const auto* title = TextOf(r, "Test Title");
  ASSERT_NE(title, nullptr);
  // Ten characters are 70 pixels wide, centred over the canvas width of 994.
  EXPECT_EQ(title->X, 20 + ((994 - 70) >> 1));
  EXPECT_EQ(title->Y, 20 + 10);
  EXPECT_EQ(title->State.FontSize, 12);
  // Two elements are given but only one call arrives, as the empty one is skipped; calling it
  // would throw.
  ASSERT_EQ(canvases.size(), 1u);
  // The same box as without a title: the title takes no room away from the canvas.
  EXPECT_TRUE(canvases[0].Equals(NewBox(20, 20, 1014, 350)));
  EXPECT_EQ(defaults[0].Font, FakeFontPtr());

  testing::FakeRenderer hidden;
  // The text alone is not enough; without TitleStyle.Show no title is drawn.
  ASSERT_EQ(RenderFake({.Title = "Test Title", .Bars = Numbered(2)}, hidden), "");
  EXPECT_EQ(TextOf(hidden, "Test Title"), nullptr);
}

TEST(BarChart, OddSizesRenderWithoutCrashing) {
  struct Case {
    std::int64_t width, height;
  };
  for (const Case c : {Case{40, 400}, Case{1024, 30}, Case{1024, 1}, Case{100000, 100}}) {
    testing::FakeRenderer r;
    const std::string err = RenderFake({.Width = c.width,
                                        .Height = c.height,
                                        .XAxis = StyleShow(),
                                        .YAxis = {.Style = StyleShow()},
                                        .Bars = FiveNamed()},
                                       r);
    // Either outcome is accepted for these sizes, but the only error allowed is one that starts
    // with the canvas message.
    EXPECT_TRUE(err.empty() || err.rfind("canvas too narrow", 0) == 0)
        << c.width << "x" << c.height << ": " << err;
    // A failed render must end before Save, so nothing has been written.
    EXPECT_EQ(r.Saves, err.empty() ? 1 : 0);
  }
}

TEST(BarChart, OneEnormousBarAmongTinyOnes) {
  // The third bar lies 1e-300 above the minimum. Divided by a span of 1e300 that underflows to
  // exactly 0, so even rounding up leaves a height of 0; a small share that did not underflow
  // would round up to one pixel.
  const Values bars{{.Value = 1e-300}, {.Value = 1e300}, {.Value = 2e-300}};
  testing::FakeRenderer r;
  ASSERT_EQ(RenderFake({.Bars = bars}, r), "");
  const auto boxes = BarBoxes(r);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].Height(), 0);
  EXPECT_EQ(boxes[1].Height(), 330);
  EXPECT_EQ(boxes[2].Height(), 0);  // 1e-300 above the minimum: less than a pixel
  // With the default "%.2f" labels the y axis needs 300 digits of room, which the canvas lacks.
  testing::FakeRenderer axis;
  // 1e300 in this format takes 304 characters, or 2128 pixels at 7 each. The message reports a
  // width of 0, not a negative one.
  EXPECT_EQ(RenderFake({.YAxis = {.Style = StyleShow()}, .Bars = bars}, axis),
            "canvas too narrow: 0 pixels wide for 3 bars (each bar needs a pixel)");
  testing::FakeRenderer formatted;
  EXPECT_EQ(RenderFake({.YAxis = {.Style = StyleShow(),
                                  .ValueFormatter =
                                      [](const FormatValue& v) {
                                        // Exponent notation cuts the longest label to 8
                                        // characters, "1.0e+300", so the same bars now leave
                                        // enough canvas.
                                        return FloatValueFormatterWithFormat(v, "%.1e");
                                      }},
                        .Bars = bars},
                       formatted),
            "");
}

}  // namespace
}  // namespace tickmark
