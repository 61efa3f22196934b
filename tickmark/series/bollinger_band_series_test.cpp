/*
 * Checks the bands against hand-computed means and deviations, then the sliding window's behaviour
 * under repeated, interrupted and out-of-range reads, and finally the drawn ribbon. Most tests go
 * through ReadAll, which reads in the order the window depends on, and compare with
 * GetBoundedLastValues, which works without that window. Rendering is checked twice: exactly, on a
 * fake renderer with one pixel per data unit, and by counting path commands in real SVG output.
 */
#include "tickmark/series/bollinger_band_series.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/seq/random.hpp"
#include "tickmark/series/fake_values_provider_test.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"
#include "tickmark/testing/svg_elements_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using testing::IndexesOutside;
using testing::Message;
using testing::Steps;
using testing::StrictValues;
using Bands = std::tuple<double, double, double>;

// Every index read in order from 0, as the chart reads.
std::vector<Bands> ReadAll(const BollingerBandsSeries& s) {
  // Starting at index 0 empties the window, so the result does not depend on what was read from
  // the series before.
  std::vector<Bands> out;
  for (int i = 0; i < s.Len(); ++i)
    out.push_back(s.GetBoundedValues(i));
  return out;
}

TEST(BollingerBandsSeries, LastValuesUseTheLastPeriodValues) {
  // Neither Period nor K is set, so both built-in defaults apply. The inner y values are 1 to 100.
  BollingerBandsSeries s({.InnerSeries = std::make_shared<StrictValues>(Steps(1, 100))});
  EXPECT_EQ(s.GetPeriod(), 16);
  EXPECT_EQ(s.GetK(), 2);
  const auto [x, upper, lower] = s.GetBoundedLastValues();
  EXPECT_EQ(x, 100);
  // The deviation is √21.25 ≈ 4.61, so the bands lie near 101.72 and 83.28; truncation leaves 101
  // and 83.
  EXPECT_EQ(std::trunc(upper), 101);
  EXPECT_EQ(std::trunc(lower), 83);
  // Mean 92.5 of 85 to 100, population variance 255 / 12.
  EXPECT_DOUBLE_EQ(upper, 92.5 + 2 * std::sqrt(255.0 / 12));
  EXPECT_DOUBLE_EQ(lower, 92.5 - 2 * std::sqrt(255.0 / 12));
  // The same as the sliding window's last read.
  EXPECT_EQ(ReadAll(s).back(), s.GetBoundedLastValues());
}

TEST(BollingerBandsSeries, SlidingWindowGivesMeanPlusMinusKStdDev) {
  // The differences from the mean are -2, 0 and 2: their squares add up to 8, divided by all 3
  // values and not by 2.
  const double sd3 = std::sqrt(8.0 / 3);  // of 1, 3, 5 and of 3, 5, 7
  struct Case {
    int period;
    double k;
    std::vector<Bands> bands;
  };
  // Each row lists x, upper and lower for the inner values 1, 3, 5, 7. With period 2 and K 1,
  // index 1 sees 1 and 3: mean 2, deviation 1, bands 3 and 1. Period -1 falls back to 16 and the
  // largest int is kept, but both outlast the data, so the window just grows: at index 3 the mean
  // is 4 and the variance (9 + 1 + 1 + 9) / 4 = 5.
  const Case cases[] = {
      {2, 1, {{1, 1, 1}, {2, 3, 1}, {3, 5, 3}, {4, 7, 5}}},
      {2, 0, {{1, 1, 1}, {2, 4, 0}, {3, 6, 2}, {4, 8, 4}}},  // K unset: 2
      {1, 1, {{1, 1, 1}, {2, 3, 3}, {3, 5, 5}, {4, 7, 7}}},  // one value: no deviation
      {3, 1, {{1, 1, 1}, {2, 3, 1}, {3, 3 + sd3, 3 - sd3}, {4, 5 + sd3, 5 - sd3}}},
      {-1,
       1,
       {{1, 1, 1}, {2, 3, 1}, {3, 3 + sd3, 3 - sd3}, {4, 4 + std::sqrt(5.0), 4 - std::sqrt(5.0)}}},
      {std::numeric_limits<int>::max(),
       1,
       {{1, 1, 1}, {2, 3, 1}, {3, 3 + sd3, 3 - sd3}, {4, 4 + std::sqrt(5.0), 4 - std::sqrt(5.0)}}},
      {2, -1, {{1, 1, 1}, {2, 1, 3}, {3, 3, 5}, {4, 5, 7}}},  // negative K swaps the bands
  };
  for (const auto& c : cases) {
    BollingerBandsSeries s(
        {.Period = c.period,
         .K = c.k,
         .InnerSeries = std::make_shared<StrictValues>(std::vector<double>{1, 3, 5, 7})});
    // Twice: a read of index 0 starts the window over.
    for (int pass = 0; pass < 2; ++pass) {
      const auto got = ReadAll(s);
      ASSERT_EQ(got.size(), 4u);
      for (std::size_t i = 0; i < 4; ++i) {
        // x is passed through unchanged and compared exactly; the bands come from floating-point
        // sums and get the few units of rounding that EXPECT_DOUBLE_EQ allows.
        EXPECT_EQ(std::get<0>(got[i]), std::get<0>(c.bands[i])) << c.period << " " << i;
        EXPECT_DOUBLE_EQ(std::get<1>(got[i]), std::get<1>(c.bands[i])) << c.period << " " << i;
        EXPECT_DOUBLE_EQ(std::get<2>(got[i]), std::get<2>(c.bands[i])) << c.period << " " << i;
      }
    }
    // The separately built window must agree with the final row, also when the period is longer
    // than the data.
    const auto [x, upper, lower] = s.GetBoundedLastValues();
    EXPECT_EQ(x, 4);
    EXPECT_DOUBLE_EQ(upper, std::get<1>(c.bands[3])) << c.period;
    EXPECT_DOUBLE_EQ(lower, std::get<2>(c.bands[3])) << c.period;
  }
}

// Zero is the one value that means unset. A negative K or a NaN is kept, and the fallback argument
// matters only when K is 0.
TEST(BollingerBandsSeries, KFallsBackToTheGivenDefaultThenTwo) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(BollingerBandsSeries({.K = 0}).GetK(), 2);
  EXPECT_EQ(BollingerBandsSeries({.K = 0}).GetK(3), 3);
  EXPECT_EQ(BollingerBandsSeries({.K = 1.5}).GetK(3), 1.5);
  EXPECT_EQ(BollingerBandsSeries({.K = -1}).GetK(), -1);
  EXPECT_TRUE(std::isnan(BollingerBandsSeries({.K = nan}).GetK()));  // NaN counts as set
  EXPECT_EQ(BollingerBandsSeries({.Period = 0}).GetPeriod(), 16);
  EXPECT_EQ(BollingerBandsSeries({.Period = 5}).GetPeriod(), 5);
}

TEST(BollingerBandsSeries, RandomValuesGiveAnUpperBandAboveTheLower) {
  const auto inner = std::make_shared<StrictValues>(seq::RandomValuesWithMax(100, 1024));
  BollingerBandsSeries s({.InnerSeries = inner});
  const auto bands = ReadAll(s);
  // Starts where the window has long been full. At index 0 it holds a single value, the deviation
  // is 0 and the two bands coincide, so a strict comparison would fail there.
  for (std::size_t i = 16; i < bands.size(); ++i) {
    EXPECT_GT(std::get<1>(bands[i]), std::get<2>(bands[i])) << i;
  }
}

TEST(BollingerBandsSeries, LastValuesAndBadReadsLeaveTheWindowAlone) {
  const auto inner = std::make_shared<StrictValues>(seq::RandomValuesWithMax(40, 100));
  BollingerBandsSeries s({.Period = 5, .InnerSeries = inner});
  // An uninterrupted pass, kept as the reference for the interrupted one below.
  const auto expected = ReadAll(s);
  // Stops half way: with period 5 the window now holds the values of indexes 15 to 19.
  for (int i = 0; i < 20; ++i)
    static_cast<void>(s.GetBoundedValues(i));
  static_cast<void>(s.GetBoundedLastValues());
  for (int bad : IndexesOutside(40)) {
    EXPECT_EQ(s.GetBoundedValues(bad), Bands(0, 0, 0)) << bad;
  }
  // Index 20 needs the values of 16 to 19 still in place. Had the last-values call or one of the
  // bad reads moved the window, the bands here would differ from the reference.
  for (int i = 20; i < 40; ++i) {
    EXPECT_EQ(s.GetBoundedValues(i), expected[static_cast<std::size_t>(i)]) << i;
  }
}

TEST(BollingerBandsSeries, BadInputReadsCleanly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::shared_ptr<StrictValues> inner;
    int period;
    int len;
    std::string error;
  };
  // Validate and the reads are independent: the series without an inner one and the one with a
  // negative period are reported as errors, yet reading them still gives defined results.
  const Case cases[] = {
      {"no inner", nullptr, 0, 0, "bollinger bands series requires InnerSeries to be set"},
      {"empty", std::make_shared<StrictValues>(std::vector<double>{}), 0, 0, ""},
      {"one point", std::make_shared<StrictValues>(std::vector<double>{7}), 0, 1, ""},
      {"longest period", std::make_shared<StrictValues>(std::vector<double>{7, 7}),
       std::numeric_limits<int>::max(), 2, ""},
      {"negative period", std::make_shared<StrictValues>(std::vector<double>{7, 7}), -3, 2,
       "bollinger bands series period must not be negative"},
  };
  for (const auto& c : cases) {
    BollingerBandsSeries s({.Period = c.period, .InnerSeries = c.inner});
    EXPECT_EQ(Message(s.Validate()), c.error) << c.name;
    EXPECT_EQ(s.Len(), c.len) << c.name;
    // x counts from 1, so the last x equals the length. All values are 7, which makes the
    // deviation 0 and both bands 7 whatever the window length.
    const Bands last = c.len == 0 ? Bands(0, 0, 0) : Bands(c.len, 7, 7);
    EXPECT_EQ(s.GetBoundedLastValues(), last) << c.name;
    if (c.len > 0) {
      EXPECT_EQ(ReadAll(s).back(), last) << c.name;
    }
    // Runs after the valid reads, so the range check is tried with a filled window as well as with
    // none.
    for (int bad : IndexesOutside(c.len)) {
      EXPECT_EQ(s.GetBoundedValues(bad), Bands(0, 0, 0)) << c.name << " index " << bad;
    }
  }

  // A NaN spoils the bands while it is in the window.
  BollingerBandsSeries s(
      {.Period = 2,
       .InnerSeries = std::make_shared<StrictValues>(std::vector<double>{1, nan, 3, 5, 7})});
  // With period 2 the NaN at index 1 is part of the windows at indexes 1 and 2 only.
  const auto bands = ReadAll(s);
  EXPECT_EQ(bands[0], Bands(1, 1, 1));
  EXPECT_TRUE(std::isnan(std::get<1>(bands[1])) && std::isnan(std::get<2>(bands[2])));
  // The window is down to 3 and 5: mean 4, deviation 1 and the default K of 2 give 6 and 2. This
  // holds only if the statistics are taken from the current values and not from a running sum,
  // which a NaN would spoil for good.
  EXPECT_EQ(bands[3], Bands(4, 6, 2));
}

TEST(BollingerBandsSeries, RendersARibbonFromIndexPeriodInTheBandStyle) {
  const auto inner = std::make_shared<StrictValues>(std::vector<double>{1, 3, 5, 7});
  // Domain 10 for ten data units on a 10-pixel box: one unit is one pixel, and a value v is drawn
  // at y = 10 - v.
  ContinuousRange xr({.Min = 0, .Max = 10, .Domain = 10});
  ContinuousRange yr({.Min = 0, .Max = 10, .Domain = 10});
  const Color kBlue{0, 0, 255, 255};
  struct Case {
    const char* name;
    Style own, defaults;
    Color stroke, fill;
    double width;
  };
  // The last case mixes all layers that can matter: fill and width come from the series, and the
  // stroke colour, which the series leaves unset, from the chart defaults.
  const Case cases[] = {
      {"built-in", {}, {}, DefaultAxisColor.WithAlpha(64), DefaultAxisColor.WithAlpha(32), 1},
      {"defaults over built-in",
       {},
       {.StrokeColor = kBlue},
       kBlue,
       DefaultAxisColor.WithAlpha(32),
       1},
      {"own over defaults",
       {.StrokeWidth = 3, .FillColor = ColorRed},
       {.StrokeColor = kBlue},
       kBlue,
       ColorRed,
       3},
  };
  for (const auto& c : cases) {
    BollingerBandsSeries s({.Style = c.own, .Period = 2, .K = 1, .InnerSeries = inner});
    testing::FakeRenderer r;
    s.Render(r, NewBox(0, 0, 10, 10), xr, yr, c.defaults);
    ASSERT_EQ(r.Paints.size(), 1u) << c.name;
    // In the expected path the upper values 1, 3 and 5 become moves to y 9, 7 and 5, and upper 7 a
    // line to y 3. The path then drops to the lower value 5 at x 4, names that point again as the
    // start of the way back, and ends at lower 3, which is y 7, before closing.
    const auto& paint = r.Paints[0];
    EXPECT_EQ(paint.Op, "FillStroke");
    // Upper 1, 3, 5, 7 and lower 1, 1, 3, 5 at x 1 to 4; the ribbon starts at index 2.
    EXPECT_THAT(paint.Path,
                ElementsAre("M 1 9", "M 2 7", "M 3 5", "L 4 3", "L 4 5", "L 4 5", "L 3 7", "Z"))
        << c.name;
    EXPECT_EQ(paint.State.StrokeColor, c.stroke) << c.name;
    EXPECT_EQ(paint.State.FillColor, c.fill) << c.name;
    EXPECT_EQ(paint.State.StrokeWidth, c.width) << c.name;
  }
}

TEST(BollingerBandsSeries, RendersOneWellFormedSVGPath) {
  // 40 points: the ribbon traces the upper band over indexes 16 to 39 and the lower band back.
  std::vector<double> ys;
  // A slow sine around 50 stays between 40 and 60, so the bands vary in width while neighbouring
  // values stay close.
  for (int i = 0; i < 40; ++i)
    ys.push_back(50 + 10 * std::sin(i / 4.0));
  // Period is left unset, so the ribbon starts at index 16.
  BollingerBandsSeries s({.InnerSeries = std::make_shared<StrictValues>(ys)});
  ContinuousRange xr({.Min = 1, .Max = 40, .Domain = 200});
  ContinuousRange yr({.Min = 20, .Max = 80, .Domain = 100});
  auto r = SVG(220, 120);
  s.Render(*r, NewBox(10, 10, 210, 110), xr, yr, Style{});
  std::ostringstream out;
  r->Save(out);
  const std::string doc = out.str();

  const testing::SvgElements xml(doc);
  ASSERT_TRUE(xml.WellFormed) << doc;
  std::vector<std::string> paths, styles;
  for (const auto& e : xml.Elements) {
    EXPECT_EQ(e.Name, "path");
    // Both attributes must be present; the first letter of the name then decides which list the
    // value goes to.
    for (const char* attr : {"d", "style"}) {
      const auto v = e.Attrs.find(attr);
      ASSERT_NE(v, e.Attrs.end()) << attr;
      (attr[0] == 'd' ? paths : styles).push_back(v->second);
    }
  }
  ASSERT_EQ(paths.size(), 1u) << doc;
  // Counts command letters in the path text, which checks its shape without tying the test to
  // coordinates.
  auto count = [&](char op) { return std::count(paths[0].begin(), paths[0].end(), op); };
  EXPECT_EQ(count('M'), 17);           // indexes 0 to 16 only move the pen
  EXPECT_EQ(count('L'), 23 + 1 + 24);  // upper 17..39, down, lower 39..16
  EXPECT_EQ(count('Z'), 1);
  EXPECT_THAT(styles[0], ::testing::HasSubstr("stroke-width:1"));
  // Matches the fill colour up to its alpha and leaves open how the alpha is written.
  EXPECT_THAT(styles[0], ::testing::HasSubstr("fill:rgba(51,51,51,"));
}

}  // namespace
}  // namespace tickmark
