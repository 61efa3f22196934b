/*
 * Checks grid line generation by table and rendering by recording. The table compares the number,
 * value, kind and style of the lines. The rendering test draws one line both ways on a fake
 * renderer and reads back the recorded paths and stroke state.
 */
#include "tickmark/axis/grid_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;

std::vector<Tick> TicksAt(std::initializer_list<double> values) {
  std::vector<Tick> ticks;
  for (double v : values)
    ticks.push_back({v, ""});
  return ticks;
}

TEST(GenerateGridLines, SkipsTheEndsAndAlternatesStartingWithMajor) {
  const Style major{.StrokeWidth = 2};
  const Style minor{.StrokeWidth = 1};
  struct Case {
    std::vector<Tick> ticks;
    std::vector<double> values;
  };
  // Covers the sizes around the limit of three ticks; the falling list shows that lines follow
  // tick order, not value order.
  const Case cases[] = {
      {TicksAt({}), {}},
      {TicksAt({1}), {}},
      {TicksAt({1, 2}), {}},
      {TicksAt({1, 2, 3}), {2}},
      {TicksAt({1, 2, 3, 4}), {2, 3}},
      {TicksAt({5, 4, 3, 2, 1}), {4, 3, 2}},
  };
  for (const auto& c : cases) {
    const auto lines = GenerateGridLines(c.ticks, major, minor);
    // Fatal on a mismatch, since the loop below indexes c.values by the line count.
    ASSERT_EQ(lines.size(), c.values.size()) << c.ticks.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].Value, c.values[i]);
      EXPECT_EQ(lines[i].IsMinor, i % 2 == 1) << i;
      EXPECT_EQ(lines[i].Major(), !lines[i].Minor());
      EXPECT_EQ(lines[i].Style.StrokeWidth, i % 2 == 1 ? 1 : 2) << i;
    }
  }
}

TEST(GridLine, StrokesAcrossTheCanvasWithItsStyleOverTheDefaults) {
  // The arguments are top, left, right and bottom: 200 pixels wide and 100 high, matching the two
  // domains.
  const Box canvas = NewBox(10, 20, 220, 110);
  ContinuousRange xr({.Min = 0, .Max = 10, .Domain = 200});
  ContinuousRange yr({.Min = 0, .Max = 10, .Domain = 100});
  const GridLine gl{.Style = {.StrokeWidth = 3}, .Value = 5};
  const Style defaults{.StrokeWidth = 1, .StrokeColor = {1, 2, 3, 255}, .StrokeDashArray = {4, 2}};

  testing::FakeRenderer r;
  gl.Render(r, canvas, xr, true, defaults);
  gl.Render(r, canvas, yr, false, defaults);
  ASSERT_EQ(r.Paints.size(), 2u);
  // Value 5 is half of 0 to 10: x = 20 + 100 = 120 here, and y = 110 - 50 = 60 for the other line.
  EXPECT_THAT(r.Paints[0].Path, ElementsAre("M 120 110", "L 120 10"));
  EXPECT_THAT(r.Paints[1].Path, ElementsAre("M 20 60", "L 220 60"));
  EXPECT_EQ(r.Paints[0].Op, "Stroke");
  // The width comes from the line itself; colour and dashes are unset there and come from the
  // defaults.
  EXPECT_EQ(r.Paints[0].State.StrokeWidth, 3);
  EXPECT_EQ(r.Paints[0].State.StrokeColor, (Color{1, 2, 3, 255}));
  EXPECT_THAT(r.Paints[0].State.StrokeDashArray, ElementsAre(4, 2));
  // Only the stroke settings are written, and the style is left as it is.
  EXPECT_TRUE(r.CallsStartingWith("SetFill").empty());
  EXPECT_TRUE(r.CallsStartingWith("ResetStyle").empty());
}

}  // namespace
}  // namespace tickmark
