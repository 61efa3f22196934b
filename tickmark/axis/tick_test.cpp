/*
 * Checks the continuous tick generator by running it on ranges of known span and pixel domain
 * against a fake renderer whose character width and line height are fixed. Knowing the label size
 * makes the slot arithmetic exact: a slot is the label extent plus 20 pixels, two slots are
 * reserved for the ends, and the whole slots left in the domain decide how many values go between.
 * The cases then compare values, labels and recorded renderer calls, covering both directions,
 * both orientations, tiny domains, the cap, rounding and non-finite or denormal bounds.
 */
#include "tickmark/axis/tick.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "absl/strings/str_format.h"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Drops the labels so that a whole sequence can be matched at once, order included.
std::vector<double> Values(const std::vector<Tick>& ticks) {
  std::vector<double> out;
  for (const auto& t : ticks)
    out.push_back(t.Value);
  return out;
}

TEST(GenerateContinuousTicks, ZeroWidthLabelsGiveOneTickPerTwentyPixels) {
  // tickSize 20: (256 - 40) / 20 = 10.8 slots, step 1, rounded to 0.01.
  testing::FakeRenderer r(/*charWidth=*/0, /*lineHeight=*/10);
  ContinuousRange ascending({.Min = 0, .Max = 10, .Domain = 256});
  const auto up = GenerateContinuousTicks(r, ascending, false, Style{}, {});
  EXPECT_THAT(Values(up), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_EQ(up.front().Label, "0.00");
  EXPECT_EQ(up.back().Label, "10.00");

  // Offsets are taken from the maximum here, so the same ten slots yield the mirrored sequence.
  ContinuousRange descending({.Min = 0, .Max = 10, .Domain = 256, .Descending = true});
  const auto down = GenerateContinuousTicks(r, descending, false, Style{}, {});
  EXPECT_THAT(Values(down), ElementsAre(10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
  EXPECT_EQ(down.front().Label, "10.00");
}

TEST(GenerateContinuousTicks, LabelExtentFollowsOrientation) {
  // "0.00" measures 28 x 10: horizontal slots are 48 px, vertical ones 30 px.
  testing::FakeRenderer r;
  ContinuousRange range({.Min = 0, .Max = 10, .Domain = 300});
  // With n slots there are n - 1 values between the two ends, so n + 1 ticks: 204 / 48 floors to 4
  // and gives 5, and 240 / 30 gives 8 and so 9.
  EXPECT_EQ(GenerateContinuousTicks(r, range, false, Style{}, {}).size(), 5u);  // (300-96)/48 = 4
  EXPECT_EQ(GenerateContinuousTicks(r, range, true, Style{}, {}).size(), 9u);   // (300-60)/30 = 8
}

TEST(GenerateContinuousTicks, SmallDomainsKeepTheTwoEnds) {
  struct Case {
    int domain;
    bool descending;
  };
  // With 20 pixel slots the counts are floor((domain - 40) / 20): -2, -5, -1, 0 and 1. The
  // generator's loop starts at 1 and stops below the count, so none of them adds a value. 60 is
  // the largest of these and sits on the edge, since its single slot just joins the two ends.
  const Case cases[] = {{0, false}, {-50, false}, {39, false}, {59, true}, {60, false}};
  for (const auto& c : cases) {
    testing::FakeRenderer r(0, 10);
    ContinuousRange range({.Min = 2, .Max = 7, .Domain = c.domain, .Descending = c.descending});
    const auto ticks = GenerateContinuousTicks(r, range, false, Style{}, {});
    if (c.descending) {
      EXPECT_THAT(Values(ticks), ElementsAre(7, 2)) << c.domain;
    } else {
      EXPECT_THAT(Values(ticks), ElementsAre(2, 7)) << c.domain;
    }
  }
}

TEST(GenerateContinuousTicks, UsesTheFormatterAndMeasuresTheMinimumLabel) {
  testing::FakeRenderer r;
  ContinuousRange range({.Min = 0, .Max = 100, .Domain = 100, .Descending = true});
  // std::get<double> throws if the value holds another type, so this also pins down that the
  // generator hands the formatter doubles.
  const ValueFormatter vf = [](const FormatValue& v) {
    return absl::StrFormat("<%d>", static_cast<int>(std::get<double>(v)));
  };
  const auto ticks = GenerateContinuousTicks(r, range, false, Style{.FontSize = 12}, vf);
  EXPECT_EQ(ticks.front().Label, "<100>");
  EXPECT_EQ(ticks.back().Label, "<0>");
  // The minimum's label is measured under the style's text options, whatever the direction.
  EXPECT_THAT(r.CallsStartingWith("MeasureText"), ElementsAre("MeasureText <0>"));
  // The style's text options stay on the renderer after the call.
  EXPECT_EQ(r.State.FontSize, 12);
}

TEST(GenerateContinuousTicks, CapsTheSlotsAndStillSpansTheRange) {
  // 100000 px of 20 px slots would be 4998 labels; the cap keeps 1024 slots spread over the range.
  testing::FakeRenderer r(0, 10);
  ContinuousRange range({.Min = 0, .Max = 1, .Domain = 100000});
  const auto ticks = GenerateContinuousTicks(r, range, false, Style{}, {});
  ASSERT_EQ(ticks.size(), static_cast<std::size_t>(MaxIntermediateTicks) + 1);
  EXPECT_EQ(ticks.front().Value, 0);
  EXPECT_EQ(ticks.back().Value, 1);
  // The last intermediate tick sits near the top, not 2% of the way up.
  EXPECT_GT(ticks[ticks.size() - 2].Value, 0.99);
  // Neighbours may be equal. The step 1 / 1024 is a little finer than the rounding unit 0.001, so
  // rounding up sends some adjacent offsets to the same multiple.
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    EXPECT_GE(ticks[i].Value, ticks[i - 1].Value) << i;
  }
}

TEST(GenerateContinuousTicks, RoundsIntermediatesToAHundredthOfTheSpansPowerOfTen) {
  testing::FakeRenderer r(0, 10);
  // Span 7 -> unit 0.01; (280 - 40) / 20 = 12 slots of 0.58333...
  ContinuousRange range({.Min = 1, .Max = 8, .Domain = 280});
  const auto ticks = GenerateContinuousTicks(r, range, false, Style{}, {});
  ASSERT_EQ(ticks.size(), 13u);
  // The first offset 0.58333 rounds up to 0.59, the second 1.16667 to 1.17 and the eleventh
  // 6.41667 to 6.42, each then added to the minimum 1.
  EXPECT_NEAR(ticks[1].Value, 1.59, 1e-9);
  EXPECT_EQ(ticks[1].Label, "1.59");
  EXPECT_NEAR(ticks[2].Value, 2.17, 1e-9);
  EXPECT_NEAR(ticks[11].Value, 7.42, 1e-9);
}

TEST(GenerateContinuousTicks, TinyAndNonFiniteRangesTerminate) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double min, max;
  };
  // The bounds cover a span near double precision, a denormal, infinities, NaN and an empty span.
  const Case cases[] = {{1, 1 + 1e-13}, {0, 5e-324}, {0, kInf}, {kNaN, 1}, {3, 3}, {-kInf, kInf}};
  for (const auto& c : cases) {
    testing::FakeRenderer r(0, 10);
    ContinuousRange range({.Min = c.min, .Max = c.max, .Domain = 1000});
    const auto ticks = GenerateContinuousTicks(r, range, false, Style{}, {});
    // The count comes from the domain alone: (1000 - 40) / 20 = 48 slots, so 47 values and two
    // ends whatever the bounds are.
    EXPECT_EQ(ticks.size(), 49u) << range.String();
    EXPECT_EQ(ticks.front().Label, FloatValueFormatter(c.min));
  }
}

// A span of denormals has no unit to round to: its ticks step through it unrounded, and no label
// reads "nan".
TEST(GenerateContinuousTicks, DenormalSpanGivesFiniteTicks) {
  testing::FakeRenderer r(0, 10);
  // 4.9e-324 is stored as the smallest positive double. Dividing it by the 23 slots underflows to
  // zero, so the values between the ends stay at the minimum.
  ContinuousRange range({.Min = 0, .Max = 4.9e-324, .Domain = 500});
  const auto ticks = GenerateContinuousTicks(r, range, false, Style{}, {});
  ASSERT_GT(ticks.size(), 2u);
  for (const Tick& t : ticks) {
    EXPECT_TRUE(std::isfinite(t.Value));
    EXPECT_EQ(t.Label.find("nan"), std::string::npos) << t.Label;
  }
}

}  // namespace
}  // namespace tickmark
