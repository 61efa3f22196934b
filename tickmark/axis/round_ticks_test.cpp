/*
 * Checks label text on its own first, then the tick lists built from it. The exact lists are tied
 * to a 300 pixel vertical axis; the sweeps over many ranges and lengths check properties instead,
 * since the step chosen there depends on measured text. Tick generation may move a RoundRange's
 * bounds, so the tests build a fresh range for each call and read its bounds only afterwards.
 */
#include "tickmark/axis/round_ticks.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/core/round_range.hpp"
#include "tickmark/testing/tick_layout_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAreArray;

using testing::Labels;

TEST(RoundLabeler, PrintsOnlyTheDecimalsTheStepNeeds) {
  struct Case {
    double value, step, maxAbs;
    ThousandsStyle thousands;
    std::string want;
  };
  const ThousandsStyle G = ThousandsStyle::Grouped;
  const ThousandsStyle S = ThousandsStyle::Short;
  // Decimals come from step / scale, not from the value: 1e12 with step 2e11 is scaled by 1e12,
  // the step becomes 0.2, and one decimal gives "1.0T". -1e-7 is under half its step of 0.1, so it
  // is set to 0 and keeps the step's decimal as "0.0", while a zero on a suffixed axis returns
  // early as "0".
  const Case cases[] = {
      {0.25, 0.25, 1, G, "0.25"},
      {0.5, 0.25, 1, G, "0.50"},
      {2.5, 2.5, 10, G, "2.5"},
      {1200, 100, 1200, G, "1,200"},
      {-1234567, 1, 1234567, G, "-1,234,567"},
      {1200, 100, 1200, S, "1.2k"},
      {25000, 5000, 25000, S, "25k"},
      {0, 250, 2000, S, "0"},
      {1e12, 2e11, 1e12, S, "1.0T"},
      {-1e-7, 0.1, 1, G, "0.0"},
      {1.5e-9, 5e-10, 3e-9, G, "1.5e-9"},
      {2e15, 1e15, 2e15, G, "2e15"},
      {999, 1, 999, S, "999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundLabeler(c.step, c.maxAbs, c.thousands)(c.value), c.want)
        << c.value << " step " << c.step;
  }
}

TEST(GenerateRoundTicks, TicksOfKnownRanges) {
  struct Case {
    double min, max;
    bool widen;
    std::vector<std::string> want;  // a 300 pixel vertical axis
  };
  // Bounds round outward when widened and inward otherwise: with step 200, 640 / 200 = 3.2 gives
  // 600 or 800, and 1590 / 200 = 7.95 gives 1,600 or 1,400. The lists also depend on text height:
  // 0..1 must reject step 0.1 at 30 pixels, while -4..5 must accept step 1 at 33.3, so with the 20
  // pixel gap a label has to be between about 10 and 13 pixels high on every backend.
  const Case cases[] = {
      {0, 1, false, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
      {0, 7, false, {"0", "1", "2", "3", "4", "5", "6", "7"}},
      {640, 1590, false, {"800", "1,000", "1,200", "1,400"}},
      {640, 1590, true, {"600", "800", "1,000", "1,200", "1,400", "1,600"}},
      {-3.2, 4.1, false, {"-3", "-2", "-1", "0", "1", "2", "3", "4"}},
      {-3.2, 4.1, true, {"-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5"}},
      {1e-9,
       3e-9,
       false,
       {"1.00e-9", "1.25e-9", "1.50e-9", "1.75e-9", "2.00e-9", "2.25e-9", "2.50e-9", "2.75e-9",
        "3.00e-9"}},
      {0,
       1e12,
       false,
       {"0", "200,000,000,000", "400,000,000,000", "600,000,000,000", "800,000,000,000",
        "1,000,000,000,000"}},
      {5, 5, false, {"5"}},
      {5, 5, true, {"4.00", "4.25", "4.50", "4.75", "5.00", "5.25", "5.50", "5.75", "6.00"}},
  };
  for (const auto& [name, provider] : testing::Backends()) {
    const auto r = testing::AxisRenderer(provider);
    for (const Case& c : cases) {
      ContinuousRange plain({.Min = c.min, .Max = c.max, .Domain = 300});
      RoundRange round;
      round.SetMin(c.min);
      round.SetMax(c.max);
      round.SetDomain(300);
      // Binds to the range object itself, so the dynamic_cast in GenerateRoundTicks can still tell
      // a RoundRange from a plain one.
      const Range& ra = c.widen ? static_cast<const Range&>(round) : plain;
      const auto ticks = GenerateRoundTicks(*r, ra, true, testing::AxisTextStyle(), {}, {});
      EXPECT_THAT(Labels(ticks), ElementsAreArray(c.want))
          << name << " " << c.min << ".." << c.max << (c.widen ? " widened" : "");
      if (c.widen && c.min != c.max) {
        // WidenTo receives the same multiples that the end ticks carry, so the comparison needs no
        // tolerance.
        EXPECT_EQ(ra.GetMin(), ticks.front().Value) << c.min << ".." << c.max;
        EXPECT_EQ(ra.GetMax(), ticks.back().Value) << c.min << ".." << c.max;
      }
    }
  }
}

// The step of a tick list: the difference of its first two values, which must be m x 10^n.
bool IsRoundStep(double step) {
  // The nudge keeps a difference that rounding left just under a power of ten in the upper decade.
  // The step must be positive: log10 of a negative one is NaN and no mantissa would match.
  const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    // The tolerance scales with the step, because a fixed 1e-9 would accept anything for steps
    // such as 2.5e-10.
    if (std::fabs(step - m * decade) <= 1e-9 * step) return true;
  }
  return false;
}

TEST(GenerateRoundTicks, FitsEveryAxisLengthWithoutOverlap) {
  // Short axes of the narrow ranges hold a single round tick; every other case at least two.
  const std::pair<double, double> ranges[] = {{0, 1},       {0, 7},    {640, 1590}, {-3.2, 4.1},
                                              {1e-9, 3e-9}, {0, 1e12}, {-1e6, 1e6}};
  for (const auto& [name, provider] : testing::Backends()) {
    const auto r = testing::AxisRenderer(provider);
    for (const auto& [min, max] : ranges) {
      for (const int domain : {100, 250, 500, 1000, 2000, 4000}) {
        for (const bool vertical : {false, true}) {
          for (const bool widen : {false, true}) {
            const std::string context = name + " " + std::to_string(min) + ".." +
                                        std::to_string(max) + " on " + std::to_string(domain) +
                                        (vertical ? " vertical" : " horizontal") +
                                        (widen ? " widened" : "");
            ContinuousRange plain({.Min = min, .Max = max, .Domain = domain});
            RoundRange round;
            round.SetMin(min);
            round.SetMax(max);
            round.SetDomain(domain);
            const Range& ra = widen ? static_cast<const Range&>(round) : plain;
            const auto ticks =
                GenerateRoundTicks(*r, ra, vertical, testing::AxisTextStyle(), {}, {});
            // Only a plain range may return a lone multiple; a widened one gets at least its two
            // ends. This has to be an ASSERT because front() and back() below need a non-empty
            // list.
            ASSERT_GE(ticks.size(), widen ? 2u : 1u) << context;
            if (ticks.size() > 1) {
              const double step = ticks[1].Value - ticks[0].Value;
              EXPECT_TRUE(IsRoundStep(step)) << context << ": step " << step;
            }
            EXPECT_LE(ra.GetMin(), ticks.front().Value) << context;
            EXPECT_GE(ra.GetMax(), ticks.back().Value) << context;
            if (widen) {
              EXPECT_LE(ticks.front().Value, min) << context;
              EXPECT_GE(ticks.back().Value, max) << context;
            }
            testing::ExpectNoOverlap(*r, ra, ticks, vertical, context);
          }
        }
      }
    }
  }
}

// However short the axis, a widened range keeps its data inside: a step far beyond the span gives
// no tick to a bound near zero (data -45.9 to 54.3 once came out as 0 to 5e10).
TEST(GenerateRoundTicks, WidenedRangesHoldTheirDataOnShortAxes) {
  // For -45.9 and step 5e10 the quotient is about -9.2e-10. A flat slack of 1e-9 would lift it
  // above zero and floor it to 0, whereas slack scaled by span / step is about 2e-18 and leaves
  // the floor at -1.
  const std::pair<double, double> ranges[] = {{-45.9, 54.3}, {-0.002, 0.001}, {-3e9, 2e9},
                                              {1e-7, 50},    {-80, -2e-6},    {4400, 5200}};
  const auto r = testing::AxisRenderer(PNG);
  for (const auto& [min, max] : ranges) {
    for (const int domain : {8, 20, 40, 52, 64}) {
      RoundRange round;
      round.SetMin(min);
      round.SetMax(max);
      round.SetDomain(domain);
      const auto ticks = GenerateRoundTicks(*r, round, true, testing::AxisTextStyle(), {}, {});
      const std::string context =
          std::to_string(min) + ".." + std::to_string(max) + " on " + std::to_string(domain);
      ASSERT_FALSE(ticks.empty()) << context;
      EXPECT_LE(round.GetMin(), min) << context;
      EXPECT_GE(round.GetMax(), max) << context;
      // Equality has to pass, since an axis too short for any step gets the data's two ends as its
      // ticks.
      EXPECT_LE(ticks.front().Value, min) << context;
      EXPECT_GE(ticks.back().Value, max) << context;
    }
  }
}

TEST(GenerateRoundTicks, DescendingRangesAndCallerFormatters) {
  const auto r = testing::AxisRenderer(PNG);
  ContinuousRange descending({.Min = 0, .Max = 7, .Domain = 300, .Descending = true});
  // The caller's text, percent sign included, is what gets measured when the step is chosen.
  const auto ticks = GenerateRoundTicks(
      *r, descending, true, testing::AxisTextStyle(),
      [](const FormatValue& v) { return FloatValueFormatterWithFormat(v, "%.1f%%"); }, {});
  // Order matters to this matcher, so it also checks that the ticks, built in ascending order, are
  // reversed.
  EXPECT_THAT(Labels(ticks),
              ElementsAreArray({"7.0%", "6.0%", "5.0%", "4.0%", "3.0%", "2.0%", "1.0%", "0.0%"}));
}

}  // namespace
}  // namespace tickmark
