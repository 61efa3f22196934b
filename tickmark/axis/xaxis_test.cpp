/*
 * Exercises the x axis from tick selection through measuring to drawing, with a fake renderer that
 * records strokes, texts and the state they were drawn under. Shared fixtures supply a canvas
 * ending at y 100, a range that puts 1, 2 and 3 at x 0, 50 and 100, and default styles, so
 * expected pixels can be worked out by hand. Texts measure 7 pixels per character and 10 high
 * unless a test replaces the measuring function. Strokes and texts are checked by index, so
 * several tests depend on the order in which Render draws.
 */
#include "tickmark/axis/xaxis.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/testing/axis_fixtures_test.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;

// A range that chooses its own ticks.
class OwnTicksRange : public ContinuousRange, public TicksProvider {
 public:
  using ContinuousRange::ContinuousRange;
  // Returns one recognisable tick and records the font size it was handed, which shows both that
  // the provider was asked and which style reached it.
  [[nodiscard]] std::vector<Tick> GetTicks(Renderer&, const Style& defaults,
                                           const ValueFormatter&) const override {
    seenFontSize = defaults.FontSize;
    return {{Min, "own"}};
  }
  // Mutable because GetTicks is const and still has to record what it saw.
  mutable double seenFontSize = 0;
};

using testing::kCanvas;
using testing::kDefaults;
using testing::kTicks;
using testing::OneToThree;

TEST(XAxis, TicksComeFromTheAxisTheRangeOrTheGenerator) {
  testing::FakeRenderer r;
  const ContinuousRange range({.Min = 10, .Max = 100, .Domain = 1024});
  // "10.00" is 35 wide: slots of 55 px, (1024 - 110) / 55 = 16.6, so 16 + 1 ticks.
  EXPECT_EQ(XAxis{}.GetTicks(r, range, kDefaults, {}).size(), 17u);

  // The caller's ticks come back as they are, although this range would generate 17.
  const XAxis explicitTicks{.Ticks = {{1.0, "one"}}};
  const auto ticks = explicitTicks.GetTicks(r, range, kDefaults, {});
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0].Label, "one");

  const OwnTicksRange own({.Min = 7, .Max = 9, .Domain = 100});
  EXPECT_EQ(XAxis{}.GetTicks(r, own, kDefaults, {})[0].Label, "own");
  // The axis sets no font size of its own, so the provider sees the one from the defaults.
  EXPECT_EQ(own.seenFontSize, 10);
}

TEST(XAxis, GeneratedTicksUseTheAxisStyleOverTheDefaults) {
  testing::FakeRenderer r;
  const ContinuousRange range({.Min = 10, .Max = 100, .Domain = 1024});
  (void)XAxis{.Style = {.FontSize = 20}}.GetTicks(r, range, kDefaults, {});
  // The generator leaves its text options on the renderer, so the state afterwards reveals which
  // font size the labels were measured with.
  EXPECT_EQ(r.State.FontSize, 20);
}

TEST(XAxis, TickPositionDefaultsToUnderTheTick) {
  EXPECT_EQ(XAxis{}.GetTickPosition(), TickPositionUnderTick);
  // The fallback applies while the position is unset; once set, as below, the position wins over a
  // different fallback.
  EXPECT_EQ(XAxis{}.GetTickPosition(TickPositionBetweenTicks), TickPositionBetweenTicks);
  const XAxis between{.TickPosition = TickPositionBetweenTicks};
  EXPECT_EQ(between.GetTickPosition(TickPositionUnderTick), TickPositionBetweenTicks);
}

TEST(XAxis, MeasuresTheLabelsAndNameBelowTheCanvas) {
  struct Case {
    XAxis axis;
    std::vector<Tick> ticks;
    Box want;  // top, left, right, bottom
  };
  // In the case between ticks the first label is 17 characters, 119 pixels wide. Centred on its
  // tick at 0 it would push left to -59, so a left of 0 shows that it was skipped.
  const Case cases[] = {
      // Labels 21 x 10 centred under 0, 50 and 100; 10 below the canvas.
      {XAxis{}, kTicks, Box{100, -10, 110, 120}},
      {XAxis{.Name = "Name", .NameStyle = StyleShow()}, kTicks, Box{100, -10, 110, 140}},
      {XAxis{.Name = "Name"}, kTicks, Box{100, -10, 110, 120}},            // name not shown
      {XAxis{.NameStyle = StyleShow()}, kTicks, Box{100, -10, 110, 120}},  // no name
      // Between ticks the first tick contributes nothing; labels span the gaps.
      {XAxis{.TickPosition = TickPositionBetweenTicks},
       {{1, "a very long label"}, {2, "b"}, {3, "c"}},
       Box{100, 0, 100, 120}},
      {XAxis{}, {}, Box{100, 2147483647, 0, 0}},
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    const Box got = c.axis.Measure(r, kCanvas, OneToThree(), kDefaults, c.ticks);
    EXPECT_TRUE(got.Equals(c.want)) << got.String() << " want " << c.want.String();
  }
}

TEST(XAxis, DrawsTheLineTickMarksAndLabels) {
  testing::FakeRenderer r;
  // Gives every text a 30 x 11 box. The height differs from the usual 10, so a position that
  // ignored the measured height would show.
  r.Measure = [](std::string_view) { return Box{0, 0, 30, 11}; };
  const ContinuousRange range({.Min = 0, .Max = 100, .Domain = 100});
  XAxis{}.Render(r, kCanvas, range, kDefaults, {{50, "label"}});
  const auto strokes = r.PaintsOf("Stroke");
  // The axis line is stroked first, then the one tick mark, 5 pixels down from the canvas bottom.
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_THAT(strokes[0].Path, ElementsAre("M 0 100", "L 100 100"));
  EXPECT_THAT(strokes[1].Path, ElementsAre("M 50 100", "L 50 105"));
  EXPECT_EQ(strokes[0].State.StrokeColor, kDefaults.StrokeColor);
  ASSERT_EQ(r.Texts.size(), 1u);
  // A 30 x 11 label under the tick at 50: from 35, baseline at 100 + 10 + 11.
  EXPECT_EQ(r.Texts[0].X, 35);
  EXPECT_EQ(r.Texts[0].Y, 121);
  EXPECT_EQ(r.Texts[0].State.FontSize, 10);
}

TEST(XAxis, RotatedLabelsHangFromUnderTheTick) {
  testing::FakeRenderer r;
  const ContinuousRange range({.Min = 0, .Max = 100, .Domain = 100});
  XAxis{.TickStyle = {.TextRotationDegrees = 45}}.Render(r, kCanvas, range, kDefaults,
                                                         {{50, "label"}});
  ASSERT_EQ(r.Texts.size(), 1u);
  // The anchor is the tick itself, with no shift by half the width, and lies 15 below the canvas
  // bottom whatever the label's height.
  EXPECT_EQ(r.Texts[0].X, 50);
  EXPECT_EQ(r.Texts[0].Y, 115);
  EXPECT_TRUE(r.Texts[0].Rotation.has_value());
}

TEST(XAxis, BetweenTicksCentresEachLabelInItsGapAndSkipsTheFirst) {
  testing::FakeRenderer r;
  const XAxis axis{.TickPosition = TickPositionBetweenTicks};
  axis.Render(r, kCanvas, OneToThree(), kDefaults, {{1, "first"}, {2, "ab"}, {3, "abcd"}});
  // Three ticks give two texts, because the first has no gap before it.
  ASSERT_EQ(r.Texts.size(), 2u);
  EXPECT_EQ(r.Texts[0].Body, "ab");
  EXPECT_EQ(r.Texts[0].X, 18);  // (50 - 14) / 2
  // The canvas bottom 100, a margin of 10 and one line of 10.
  EXPECT_EQ(r.Texts[0].Y, 120);
  EXPECT_EQ(r.Texts[1].X, 61);  // 50 + (50 - 28) / 2
}

TEST(XAxis, CentresTheNameUnderTheTallestLabel) {
  testing::FakeRenderer r;
  const XAxis axis{.Name = "Axis", .NameStyle = StyleShow()};
  axis.Render(r, NewBox(0, 0, 200, 100), OneToThree(), kDefaults, kTicks);
  // The three tick labels come first and the name last, hence index 3 below.
  ASSERT_EQ(r.Texts.size(), 4u);
  EXPECT_EQ(r.Texts[3].Body, "Axis");
  EXPECT_EQ(r.Texts[3].X, 86);   // 200 - (100 + 14)
  EXPECT_EQ(r.Texts[3].Y, 140);  // 100 + 10 + 10 + 10 + 10
}

TEST(XAxis, DrawsOnlyTheShownKindOfGridLine) {
  struct Case {
    bool major, minor;
    std::vector<std::string> wantStarts;
  };
  // Lines alternate between major and minor, starting with major at the second tick. The ticks at
  // 0 and 100 get none, so the canvas edges stay free of grid lines.
  const Case cases[] = {
      {false, false, {}},
      {true, false, {"M 20 100", "M 60 100"}},
      {false, true, {"M 40 100", "M 80 100"}},
      {true, true, {"M 20 100", "M 40 100", "M 60 100", "M 80 100"}},
  };
  const ContinuousRange range({.Min = 0, .Max = 100, .Domain = 100});
  // Six ticks leave four inside the ends, two of each kind, enough to tell the kinds apart.
  const std::vector<Tick> ticks{{0, ""}, {20, ""}, {40, ""}, {60, ""}, {80, ""}, {100, ""}};
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    XAxis axis;
    axis.GridMajorStyle.Show = c.major;
    axis.GridMinorStyle.Show = c.minor;
    axis.Render(r, kCanvas, range, kDefaults, ticks);
    std::vector<std::string> starts;
    const auto strokes = r.PaintsOf("Stroke");
    // The axis line and six tick marks come first.
    for (std::size_t i = 7; i < strokes.size(); ++i)
      starts.push_back(strokes[i].Path.front());
    EXPECT_EQ(starts, c.wantStarts) << c.major << c.minor;
  }
}

TEST(XAxis, ExplicitGridLinesReplaceTheGeneratedOnes) {
  // One line at a value that is not a tick, so it cannot be mistaken for a generated one.
  XAxis axis{.GridLines = {{.IsMinor = true, .Value = 7}}};
  EXPECT_EQ(axis.GetGridLines(kTicks).size(), 1u);
  EXPECT_EQ(axis.GetGridLines(kTicks)[0].Value, 7);
  axis.GridLines.clear();
  // Of the ticks 1, 2 and 3 only the middle one yields a line. It is returned although neither
  // grid style is shown, because Show matters when drawing and not when the lines are chosen.
  EXPECT_EQ(axis.GetGridLines(kTicks).size(), 1u);
  EXPECT_EQ(axis.GetGridLines(kTicks)[0].Value, 2);
}

}  // namespace
}  // namespace tickmark
