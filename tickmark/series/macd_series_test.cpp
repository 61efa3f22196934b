/*
 * Checks the three MACD series against reference numbers, hand-derived fractions, period defaults,
 * missing or removed inner series, and drawing. Most cases share one repeating zigzag input of 50
 * points, whose x is always index + 1, so a wrong index shows up in x as well as in y. Drawing is
 * checked by recording strokes in a fake renderer and inspecting path, colour and width.
 */
#include "tickmark/series/macd_series.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

// x 1 to 50, y repeating 1, 2, 3, 4, 5, 4, 3, 2.
std::shared_ptr<ContinuousSeries> Zigzag() {
  // The pattern has 8 entries, so index 8 starts again at y 1 and the last point, index 49, has y
  // 2.
  const double pattern[] = {1, 2, 3, 4, 5, 4, 3, 2};
  auto s = Make<ContinuousSeries>({});
  for (int i = 0; i < 50; ++i) {
    s->XValues.push_back(i + 1);
    s->YValues.push_back(pattern[i % 8]);
  }
  return s;
}

TEST(MACDSeries, MatchesTheReferenceValues) {
  const auto inner = Zigzag();
  MACDSeries macd({.InnerSeries = inner});
  ASSERT_EQ(macd.Len(), 50);
  const double head[] = {0,
                         0.06381766382,
                         0.1641441222,
                         0.2817201894,
                         0.4033023481,
                         0.3924673744,
                         0.2983093823,
                         0.1561821464,
                         -0.008916708129,
                         -0.05210332292};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(macd.GetValues(i).first, i + 1) << i;
    EXPECT_NEAR(macd.GetValues(i).second, head[i], 1e-4) << i;
  }
  // These belong to indexes 47 to 49, the end of the series, where an error building up along the
  // averages would be visible.
  const double tail[] = {-0.03805851969, -0.1689918111, -0.1791024416};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(macd.GetValues(47 + i).second, tail[i], 1e-4) << 47 + i;
}

// The inputs at the first two points are y 1 and 2. The line goes from 0 to 2/13 - 2/27 = 28/351;
// the 9-period signal, seeded with 0, moves a fifth of the way, to 28/1755; the difference is
// 140/1755 - 28/1755 = 112/1755.
TEST(MACDSeries, LineMinusSignalOnTheSecondPoint) {
  const auto inner = Zigzag();
  MACDLineSeries line({.InnerSeries = inner});
  MACDSignalSeries signal({.InnerSeries = inner});
  MACDSeries macd({.InnerSeries = inner});
  EXPECT_EQ(line.GetValues(0), std::make_pair(1.0, 0.0));
  EXPECT_EQ(signal.GetValues(0), std::make_pair(1.0, 0.0));
  EXPECT_NEAR(line.GetValues(1).second, 28.0 / 351, 1e-12);
  EXPECT_NEAR(signal.GetValues(1).second, 28.0 / 1755, 1e-12);
  EXPECT_NEAR(macd.GetValues(1).second, 112.0 / 1755, 1e-12);
  EXPECT_EQ(line.GetValues(1).first, 2);
  EXPECT_EQ(signal.GetValues(1).first, 2);
}

TEST(MACDSeries, PeriodsDefaultAndChangeTheAverages) {
  EXPECT_EQ(MACDLineSeries().GetPeriods(), std::make_pair(26, 12));
  EXPECT_EQ(MACDSignalSeries().GetPeriods(), std::make_tuple(26, 12, 9));
  EXPECT_EQ(MACDSeries().GetPeriods(), std::make_tuple(26, 12, 9));
  // The negative secondary period falls back to 12 while the two positive ones are kept.
  EXPECT_EQ(
      MACDSeries({.PrimaryPeriod = 10, .SecondaryPeriod = -1, .SignalPeriod = 3}).GetPeriods(),
      std::make_tuple(10, 12, 3));

  // Over y 1, 2 the fast average (period 2, sigma 2/3) moves to 1 + 2/3, the slow one (period 5,
  // sigma 1/3) to 1 + 1/3.
  const auto inner = Make<ContinuousSeries>({.XValues = {1, 2}, .YValues = {1, 2}});
  MACDLineSeries line({.InnerSeries = inner, .PrimaryPeriod = 5, .SecondaryPeriod = 2});
  // This first read builds the averages and thereby fixes the periods 5 and 2, which the check
  // after the field change relies on.
  EXPECT_NEAR(line.GetValues(1).second, (1 + 2.0 / 3) - (1 + 1.0 / 3), 1e-12);
  // Periods changed after the first read have no effect.
  line.SecondaryPeriod = 50;
  EXPECT_NEAR(line.GetValues(1).second, 1.0 / 3, 1e-12);
}

TEST(MACDSeries, WithoutAnInnerSeriesOnlyTheLineReportsIt) {
  MACDLineSeries line;
  MACDSignalSeries signal;
  MACDSeries macd;
  const ValuesProvider* providers[] = {&line, &signal, &macd};
  for (const ValuesProvider* p : providers) {
    EXPECT_EQ(p->Len(), 0);
    EXPECT_EQ(p->GetValues(0), std::make_pair(0.0, 0.0));
  }
  // The assertion ends the test when there is no error, so the optional is dereferenced below only
  // when it holds one.
  ASSERT_TRUE(line.Validate().has_value());
  EXPECT_STREQ(line.Validate()->what(), "MACDLineSeries: must provide an inner series");
  EXPECT_FALSE(signal.Validate().has_value());
  EXPECT_FALSE(macd.Validate().has_value());

  // After reads the children validate, and a line whose inner series is taken away reports it.
  const auto inner = Zigzag();
  MACDLineSeries read({.InnerSeries = inner});
  (void)read.GetValues(3);
  EXPECT_FALSE(read.Validate().has_value());
  // The averages built by the earlier read still hold the inner series, so the error has to come
  // from the line's own field, and its length drops to 0.
  read.InnerSeries = nullptr;
  ASSERT_TRUE(read.Validate().has_value());
  EXPECT_EQ(read.GetValues(3), std::make_pair(0.0, 0.0));

  // Indexes outside the inner series read as zeros.
  MACDSeries full({.InnerSeries = inner});
  // With 50 points the valid indexes are 0 to 49, so 50 is the first one past the end.
  for (int bad : {-1, 50, 51})
    EXPECT_EQ(full.GetValues(bad), std::make_pair(0.0, 0.0)) << bad;
}

TEST(MACDSeries, LineAndSignalDrawAsLinesInTheMergedStyle) {
  const auto inner = Zigzag();
  MACDLineSeries line({.Style = {.StrokeWidth = 2}, .InnerSeries = inner});
  MACDSignalSeries signal({.Style = {.StrokeWidth = 2}, .InnerSeries = inner});
  // The x range spans 49 units over 490 pixels, 10 per point, and y 0 is the middle of -1 to 1,
  // which lands on 100 of 200 pixels.
  const ContinuousRange xr({.Min = 1, .Max = 50, .Domain = 490});
  const ContinuousRange yr({.Min = -1, .Max = 1, .Domain = 200});
  const Color blue{0, 0, 255, 255};
  // The casts give both list elements one type, which the loop needs to deduce the braced list.
  for (const Series* s : {static_cast<const Series*>(&line), static_cast<const Series*>(&signal)}) {
    testing::FakeRenderer r;
    s->Render(r, NewBox(0, 0, 490, 200), xr, yr, Style{.StrokeColor = blue});
    const auto strokes = r.PaintsOf("Stroke");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].Path.size(), 50u);
    EXPECT_EQ(strokes[0].Path[0], "M 0 100");  // the first value is 0
    // Colour is set only in the defaults and width only in the series' own style, so these two
    // checks together prove the merge.
    EXPECT_EQ(strokes[0].State.StrokeColor, blue);
    EXPECT_EQ(strokes[0].State.StrokeWidth, 2);
  }
}

}  // namespace
}  // namespace tickmark
