/*
 * Checks the moving average against hand-computed windows, then its period fallback, bad input,
 * NaN handling and drawing. The recurring point is that a window reaches back period steps from
 * its own index and so holds period + 1 values, fewer near the start. Inner series built from y
 * values alone have x running from 1, which is why the expected x is the index plus one.
 */
#include "tickmark/series/sma_series.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/fake_values_provider_test.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using testing::IndexesOutside;
using testing::Message;
using testing::Steps;
using testing::StrictValues;

// Passed as the default stroke colour in the rendering test, where the series' own red must win
// over it.
constexpr Color kBlue{0, 0, 255, 255};

TEST(SMASeries, AveragesEverythingSoFarUntilTheWindowFills) {
  SMASeries s({.InnerSeries = std::make_shared<StrictValues>(Steps(1, 10), Steps(10, 1))});
  EXPECT_EQ(s.Len(), 10);
  EXPECT_EQ(s.GetPeriod(), 16);
  // Ten points never fill the default window of 17 values, so each entry averages everything up to
  // its index: index 1 gives (10 + 9) / 2 = 9.5.
  const double expected[] = {10, 9.5, 9, 8.5, 8, 7.5, 7, 6.5, 6};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(s.GetValues(i), std::make_pair(i + 1.0, expected[i])) << i;
  }
  // All ten values: 55 / 10 = 5.5.
  EXPECT_EQ(s.GetLastValues(), std::make_pair(10.0, 5.5));
  EXPECT_EQ(s.GetLastValues(), s.GetValues(9));
}

TEST(SMASeries, FullWindowHoldsPeriodPlusOneValues) {
  SMASeries s(
      {.Period = 10, .InnerSeries = std::make_shared<StrictValues>(Steps(1, 100), Steps(100, 1))});
  // A window of exactly ten values would give 5.5 here, so 6 proves that the extra value is
  // included.
  EXPECT_EQ(s.GetLastValues(), std::make_pair(100.0, 6.0));  // (11 + ... + 1) / 11

  // Hand-computed windows over 1, 2, 4, 8, 16.
  struct Case {
    int period;
    std::vector<double> averages;
  };
  // For period 2, index 4 averages 4, 8 and 16, giving 28 / 3. Periods longer than the data stop
  // at index 0, so 1000 and the largest int give the same averages as 4.
  const Case cases[] = {
      {1, {1, 1.5, 3, 6, 12}},                        // two values per window
      {2, {1, 1.5, 7.0 / 3, 14.0 / 3, 28.0 / 3}},     // three values per window
      {4, {1, 1.5, 7.0 / 3, 15.0 / 4, 31.0 / 5}},     // window of five reached at the end
      {1000, {1, 1.5, 7.0 / 3, 15.0 / 4, 31.0 / 5}},  // longer than the data: all values so far
      {std::numeric_limits<int>::max(), {1, 1.5, 7.0 / 3, 15.0 / 4, 31.0 / 5}},
  };
  for (const auto& c : cases) {
    const auto inner = std::make_shared<StrictValues>(std::vector<double>{1, 2, 4, 8, 16});
    SMASeries sma({.Period = c.period, .InnerSeries = inner});
    for (int i = 0; i < 5; ++i) {
      // Thirds and fifths have no exact double, so the comparison allows a few units of rounding;
      // the x below is passed through and compared exactly.
      EXPECT_DOUBLE_EQ(sma.GetValues(i).second, c.averages[static_cast<std::size_t>(i)])
          << "period " << c.period << " index " << i;
      EXPECT_EQ(sma.GetValues(i).first, i + 1.0);
    }
  }
}

TEST(SMASeries, PeriodFallsBackToTheGivenDefaultThenSixteen) {
  struct Case {
    int period;
    int plain, withFive;
  };
  // Zero and negative periods count as unset and take the fallback, whereas 1 is the smallest
  // period that is kept.
  const Case cases[] = {{0, 16, 5}, {3, 3, 3}, {1, 1, 1}, {-2, 16, 5}};
  for (const auto& c : cases) {
    SMASeries s({.Period = c.period});
    EXPECT_EQ(s.GetPeriod(), c.plain) << c.period;
    EXPECT_EQ(s.GetPeriod(5), c.withFive) << c.period;
  }
}

// Missing, empty and one-point inner series, reads outside [0, Len()) and a negative period: every
// read stays inside the inner series and gives the documented values.
TEST(SMASeries, BadInputReadsCleanly) {
  struct Case {
    const char* name;
    std::shared_ptr<StrictValues> inner;
    int period;
    int len;
    std::pair<double, double> last;
    std::string error;
  };
  // In the negative period rows the default 16 applies: index 19 reaches back to index 3, and the
  // 17 values 4 to 20 average 12. The most negative int is replaced by the default before it is
  // subtracted from an index, so it cannot distort the window. The row with two problems shows
  // that the missing inner series is reported first.
  const Case cases[] = {
      {"no inner", nullptr, 0, 0, {0, 0}, "sma series requires InnerSeries to be set"},
      {"no inner, negative period",
       nullptr,
       -1,
       0,
       {0, 0},
       "sma series requires InnerSeries to be set"},
      {"empty", std::make_shared<StrictValues>(std::vector<double>{}), 0, 0, {0, 0}, ""},
      {"one point", std::make_shared<StrictValues>(std::vector<double>{7}), 0, 1, {1, 7}, ""},
      {"one point, period 1",
       std::make_shared<StrictValues>(std::vector<double>{7}),
       1,
       1,
       {1, 7},
       ""},
      // A negative period is refused by Validate; unvalidated reads use the default 16.
      {"negative period",
       std::make_shared<StrictValues>(Steps(1, 20)),
       -5,
       20,
       {20, 12},
       "sma series period must not be negative"},
      {"most negative period",
       std::make_shared<StrictValues>(Steps(1, 20)),
       std::numeric_limits<int>::min(),
       20,
       {20, 12},
       "sma series period must not be negative"},
  };
  for (const auto& c : cases) {
    SMASeries s({.Period = c.period, .InnerSeries = c.inner});
    // Rows with an empty error text are those that Validate must accept, among them an empty inner
    // series.
    EXPECT_EQ(Message(s.Validate()), c.error) << c.name;
    EXPECT_EQ(s.Len(), c.len) << c.name;
    EXPECT_EQ(s.GetLastValues(), c.last) << c.name;
    for (int bad : IndexesOutside(c.len)) {
      EXPECT_EQ(s.GetValues(bad), std::make_pair(0.0, 0.0)) << c.name << " index " << bad;
    }
  }
}

TEST(SMASeries, NaNSpoilsOnlyTheWindowsHoldingIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  SMASeries s(
      {.Period = 2,
       .InnerSeries = std::make_shared<StrictValues>(std::vector<double>{1, nan, 3, 4, 5, 6})});
  EXPECT_EQ(s.GetValues(0).second, 1);
  // With period 2 a window holds three values, so the NaN at index 1 falls into the windows of
  // indexes 1, 2 and 3.
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(std::isnan(s.GetValues(i).second)) << i;
  // The window is now 3, 4, 5. A running sum carried from point to point would still be NaN here;
  // summing each window afresh lets the average recover.
  EXPECT_EQ(s.GetValues(4).second, 4);
  EXPECT_EQ(s.GetValues(5).second, 5);

  // Drawing NaN points is safe: they land on clamped pixels.
  testing::FakeRenderer r;
  ContinuousRange xr({.Min = 0, .Max = 10, .Domain = 100});
  ContinuousRange yr({.Min = 0, .Max = 10, .Domain = 100});
  s.Render(r, NewBox(0, 0, 100, 100), xr, yr, Style{.StrokeWidth = 1, .StrokeColor = ColorBlack});
  ASSERT_EQ(r.PaintsOf("Stroke").size(), 1u);
  // All six points stay in the path, the three NaN ones included, so the line is neither split nor
  // shortened.
  EXPECT_EQ(r.PaintsOf("Stroke")[0].Path.size(), 6u);
}

TEST(SMASeries, RendersItsAveragesWithItsStyleOverTheDefaults) {
  SMASeries s({.Style = Style{.StrokeColor = ColorRed},
               .Period = 1,
               .InnerSeries = std::make_shared<StrictValues>(std::vector<double>{2, 4, 8})});
  testing::FakeRenderer r;
  // Both ranges map one unit to one pixel, so a point is drawn at its x and at 10 minus its
  // average: 2, 3 and 6 become 8, 7 and 4.
  ContinuousRange xr({.Min = 0, .Max = 10, .Domain = 10});
  ContinuousRange yr({.Min = 0, .Max = 10, .Domain = 10});
  s.Render(r, NewBox(0, 0, 10, 10), xr, yr, Style{.StrokeWidth = 3, .StrokeColor = kBlue});
  const auto strokes = r.PaintsOf("Stroke");
  ASSERT_EQ(strokes.size(), 1u);
  // Averages 2, 3, 6 at x 1, 2, 3.
  EXPECT_THAT(strokes[0].Path, ElementsAre("M 1 8", "L 2 7", "L 3 4"));
  // Red is set on the series and beats the default blue; the width is unset there and falls back
  // to the default 3.
  EXPECT_EQ(strokes[0].State.StrokeColor, ColorRed);
  EXPECT_EQ(strokes[0].State.StrokeWidth, 3);
}

}  // namespace
}  // namespace tickmark
