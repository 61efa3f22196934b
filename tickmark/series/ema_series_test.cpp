/*
 * Checks the moving average through its public reads: the recurrence itself, the lazy cache, bad
 * input and drawing. The inner series is a StrictValues, which counts successful reads and fails
 * the test on an out-of-range one, so the cases prove how often and where the average reads as
 * well as what it returns. Each test builds fresh series objects, since cached averages are not
 * recomputed and would carry over from one setup to the next.
 */
#include "tickmark/series/ema_series.hpp"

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

TEST(EMASeries, SeedsWithTheFirstValueAndSmoothsBySigma) {
  // 1, 2, 3, 4, 5, 4, 3, 2 repeated, 50 values.
  const int pattern[] = {1, 2, 3, 4, 5, 4, 3, 2};
  std::vector<double> ys;
  for (int i = 0; i < 50; ++i)
    ys.push_back(pattern[i % 8]);
  EMASeries s({.Period = 26, .InnerSeries = std::make_shared<StrictValues>(Steps(1, 50), ys)});
  EXPECT_EQ(s.GetSigma(), 2.0 / 27.0);
  EXPECT_EQ(s.Len(), 50);
  const double head[] = {1, 1.074074074, 1.216735254, 1.422903013, 1.68787316, 1.859141815};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(s.GetValues(i).second, head[i], 1e-4) << i;
  }
  // The inner values at indexes 48 and 49 are 1 and 2, so the last step is (2 - 2.86149955) * 2/27
  // + 2.86149955 = 2.797684768.
  EXPECT_NEAR(s.GetValues(48).second, 2.86149955, 1e-4);
  EXPECT_NEAR(s.GetValues(49).second, 2.797684768, 1e-4);
  EXPECT_EQ(s.GetLastValues(), std::make_pair(50.0, s.GetValues(49).second));

  // Hand-computed runs over 2, 4, 8, 0.
  struct Case {
    int period;
    double sigma;
    std::vector<double> averages;
  };
  const Case cases[] = {
      {1, 1, {2, 4, 8, 0}},         // sigma 1 follows the values
      {3, 0.5, {2, 3, 5.5, 2.75}},  // halfway each step
      {0, 2.0 / 13, {2, 2 + 4.0 / 13, 2 + 4.0 / 13 + (8 - (2 + 4.0 / 13)) * 2 / 13, 0}},
  };
  for (const auto& c : cases) {
    // A new series per case is needed because averages cached under one period would be returned
    // unchanged under another.
    EMASeries ema({.Period = c.period,
                   .InnerSeries = std::make_shared<StrictValues>(std::vector<double>{2, 4, 8, 0})});
    EXPECT_DOUBLE_EQ(ema.GetSigma(), c.sigma) << c.period;
    // Period 0 falls back to 12, hence sigma 2/13. Its fourth table entry only fills the row, so
    // the loop stops after three averages.
    for (int i = 0; i < (c.period == 0 ? 3 : 4); ++i) {
      EXPECT_DOUBLE_EQ(ema.GetValues(i).second, c.averages[static_cast<std::size_t>(i)])
          << "period " << c.period << " index " << i;
    }
  }
}

TEST(EMASeries, ComputesTheRunOnceAndExtendsItWhenTheInnerSeriesGrows) {
  const auto inner = std::make_shared<StrictValues>(std::vector<double>{2, 4, 8, 0});
  EMASeries s({.Period = 3, .InnerSeries = inner});
  // The first pass costs two reads per index, one for the average and one for x; the later passes
  // find the average cached and read only x: 8 + 4 + 4 = 16.
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < 4; ++i)
      static_cast<void>(s.GetValues(i));
  }
  // Four y reads to fill the cache, then one x read per GetValues.
  EXPECT_EQ(inner->Reads, 4 + 12);

  // Appended points continue the average; cached values are kept.
  inner->XValues.push_back(5);
  // Both vectors must grow together: Len() counts YValues, while GetValues uses the same index in
  // XValues. The new average is (10.75 - 2.75) * 0.5 + 2.75 = 6.75.
  inner->YValues.push_back(10.75);
  EXPECT_EQ(s.Len(), 5);
  EXPECT_EQ(s.GetLastValues(), std::make_pair(5.0, 6.75));
  EXPECT_EQ(s.GetValues(3).second, 2.75);
}

TEST(EMASeries, BadInputReadsCleanly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::shared_ptr<StrictValues> inner;
    int period;
    int len;
    std::pair<double, double> last;
    std::string error;
  };
  // The expected averages follow from sigma: period -1 reads as 12, giving 13 * 2/13 = 2. With the
  // largest int, GetSigma converts to double before adding 1, so the sum does not overflow.
  const Case cases[] = {
      {"no inner", nullptr, 0, 0, {0, 0}, "ema series requires InnerSeries to be set"},
      {"empty", std::make_shared<StrictValues>(std::vector<double>{}), 0, 0, {0, 0}, ""},
      {"one point", std::make_shared<StrictValues>(std::vector<double>{7}), 0, 1, {1, 7}, ""},
      {"period longer than the data",
       std::make_shared<StrictValues>(std::vector<double>{0, 3}),
       std::numeric_limits<int>::max(),
       2,
       {2, 3 * (2.0 / (2147483647.0 + 1))},
       ""},
      // A negative period is refused by Validate; unvalidated reads use the default 12.
      {"negative period",
       std::make_shared<StrictValues>(std::vector<double>{0, 13}),
       -1,
       2,
       {2, 2},
       "ema series period must not be negative"},
      {"NaN poisons what follows",
       std::make_shared<StrictValues>(std::vector<double>{1, nan, 3}),
       1,
       3,
       {3, nan},
       ""},
  };
  for (const auto& c : cases) {
    EMASeries s({.Period = c.period, .InnerSeries = c.inner});
    EXPECT_EQ(Message(s.Validate()), c.error) << c.name;
    EXPECT_EQ(s.Len(), c.len) << c.name;
    // For an empty or absent inner series this asks for index -1, which the range or null check
    // answers with zeros.
    const auto last = s.GetLastValues();
    EXPECT_EQ(last.first, c.last.first) << c.name;
    // NaN compares unequal to itself, so this case needs its own check.
    if (std::isnan(c.last.second)) {
      EXPECT_TRUE(std::isnan(last.second)) << c.name;
    } else {
      EXPECT_DOUBLE_EQ(last.second, c.last.second) << c.name;
    }
    // The largest int matters here: GetValues has to reject it before computing index + 1, which
    // would overflow.
    for (int bad : IndexesOutside(c.len)) {
      EXPECT_EQ(s.GetValues(bad), std::make_pair(0.0, 0.0)) << c.name << " index " << bad;
    }
  }
}

TEST(EMASeries, RendersFromTheCacheWithItsStyleOverTheDefaults) {
  const auto inner = std::make_shared<StrictValues>(std::vector<double>{2, 4, 8});
  // Only the stroke colour is set here, so the dots drawn below come from the default DotWidth.
  EMASeries s({.Style = Style{.StrokeColor = ColorRed}, .Period = 3, .InnerSeries = inner});
  testing::FakeRenderer r;
  ContinuousRange xr({.Min = 0, .Max = 10, .Domain = 10});
  ContinuousRange yr({.Min = 0, .Max = 10, .Domain = 10});
  s.Render(
      r, NewBox(0, 0, 10, 10), xr, yr,
      Style{.StrokeWidth = 3, .StrokeColor = ColorBlack, .DotColor = ColorBlack, .DotWidth = 2});
  const auto strokes = r.PaintsOf("Stroke");
  ASSERT_EQ(strokes.size(), 1u);
  // Averages 2, 3, 5.5 at x 1, 2, 3 (5.5 rounds up to the pixel offset 6).
  EXPECT_THAT(strokes[0].Path, ElementsAre("M 1 8", "L 2 7", "L 3 4"));
  EXPECT_EQ(strokes[0].State.StrokeColor, ColorRed);
  EXPECT_EQ(r.PaintsOf("Circle").size(), 3u);
  EXPECT_EQ(inner->Reads, 3 + 2 * 3);  // the run once, then an x per point for the line and dots
}

}  // namespace
}  // namespace tickmark
