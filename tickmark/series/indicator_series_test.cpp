/*
 * Checks the line indicators (RSI, stochastic, ATR, VWAP, OBV, ROC) against tables of reference
 * values, small hand-made inputs, exact error messages and the levels a chart preset adds. Fixture
 * rows pass through At() and CandlesOf() or Closes() to become input series, and the tests build
 * indicators on top and read their points back. The helpers build new input objects on each call,
 * so a test can damage one input without touching another. Inputs have to be complete before the
 * first read of an indicator, because its points are computed then and kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "absl/time/time.h"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/internal/settings.hpp"
#include "tickmark/series/atr_series.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/roc_series.hpp"
#include "tickmark/series/rsi_series.hpp"
#include "tickmark/series/stochastic_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/series/volume_indicator_series.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

// A candle of the fixtures: New York time, prices, volume.
struct Row {
  // Either a date alone or a date with hour and minute; At() tells them apart by length.
  const char* time;
  // In this order in the tables, while CandleValue names High and Low before Open; CandlesOf
  // copies them by name, so the two orders need not agree.
  double open, high, low, close;
  // A plain number, so each fixture candle has a volume, if only 0. A candle without one is made
  // by resetting the optional afterwards.
  double volume;
};

// The fixtures of scripts/indicator-reference, which computed the expected values with pandas.
// Daily candles over Easter 2024 (gaps at Good Friday and the weekends, a flat run of equal
// closes, a candle whose high equals its low):
const Row kDaily[] = {
    {"2024-03-18", 100.00, 101.20, 99.50, 100.80, 1200},
    {"2024-03-19", 100.80, 102.40, 100.60, 102.10, 1500},
    {"2024-03-20", 102.10, 102.30, 100.90, 101.30, 1100},
    {"2024-03-21", 101.30, 101.60, 99.80, 100.20, 1700},
    {"2024-03-22", 100.20, 100.90, 99.10, 99.40, 1300},
    {"2024-03-25", 99.40, 100.10, 98.20, 98.60, 2100},
    {"2024-03-26", 98.60, 99.90, 98.40, 99.70, 1600},
    {"2024-03-27", 99.70, 101.00, 99.60, 100.90, 1400},
    {"2024-03-28", 100.90, 101.50, 100.30, 101.10, 900},
    {"2024-04-01", 101.10, 103.20, 100.80, 102.90, 2500},
    {"2024-04-02", 102.90, 103.40, 102.00, 102.20, 1800},
    {"2024-04-03", 102.20, 102.20, 102.20, 102.20, 0},
    {"2024-04-04", 102.20, 102.60, 101.90, 102.20, 700},
    {"2024-04-05", 102.20, 102.50, 101.80, 102.20, 800},
    {"2024-04-08", 102.20, 102.40, 102.00, 102.20, 600},
    {"2024-04-09", 102.20, 102.90, 101.70, 102.20, 900},
    {"2024-04-10", 102.20, 102.30, 100.10, 100.40, 2600},
    {"2024-04-11", 100.40, 101.00, 99.30, 99.60, 2200},
    {"2024-04-12", 99.60, 99.80, 97.40, 97.90, 3100},
    {"2024-04-15", 97.90, 98.70, 97.10, 98.50, 1900},
    {"2024-04-16", 98.50, 99.20, 98.00, 98.90, 1500},
    {"2024-04-17", 98.90, 100.60, 98.70, 100.40, 1700},
    {"2024-04-18", 100.40, 100.50, 99.20, 99.50, 1200},
    {"2024-04-19", 99.50, 101.80, 99.40, 101.60, 2000},
    {"2024-04-22", 101.60, 102.70, 101.30, 102.50, 1600},
    {"2024-04-23", 102.50, 103.90, 102.20, 103.70, 2400},
    {"2024-04-24", 103.70, 104.10, 102.80, 103.00, 1300},
    {"2024-04-25", 103.00, 103.30, 101.60, 101.90, 1800},
    {"2024-04-26", 101.90, 103.10, 101.70, 102.80, 1400},
    {"2024-04-29", 102.80, 104.60, 102.60, 104.40, 2300},
    {"2024-04-30", 104.40, 104.50, 103.20, 103.40, 1700},
    {"2024-05-01", 103.40, 103.90, 102.90, 103.80, 1100},
};
// Five-minute candles over two sessions, the second opening with a candle without trades:
const Row kIntraday[] = {
    {"2024-04-01T09:30", 50.00, 50.40, 49.90, 50.30, 5000},
    {"2024-04-01T09:35", 50.30, 50.60, 50.20, 50.50, 3200},
    {"2024-04-01T09:40", 50.50, 50.50, 50.10, 50.20, 2800},
    {"2024-04-01T09:45", 50.20, 50.30, 49.80, 49.90, 4100},
    {"2024-04-01T15:55", 49.90, 50.10, 49.70, 50.00, 6000},
    {"2024-04-02T09:30", 50.00, 50.00, 50.00, 50.00, 0},
    {"2024-04-02T09:35", 50.00, 50.80, 49.90, 50.70, 7000},
    {"2024-04-02T09:40", 50.70, 50.70, 50.70, 50.70, 1000},
    {"2024-04-02T09:45", 50.70, 51.00, 50.60, 50.90, 2500},
};

// Reads a fixture time as New York time. A text of 10 characters is a bare date and gets noon, so
// "2024-03-18" becomes 2024-03-18T12:00; the 12:00:00 in the expected error messages comes from
// here. A text that does not parse fails the test without stopping it.
Time At(const char* text) {
  const std::string s(text);
  const std::string full = s.size() == 10 ? s + "T12:00" : s;
  absl::Time t;
  std::string err;
  EXPECT_TRUE(absl::ParseTime("%Y-%m-%dT%H:%M", full, util::Date::Eastern(), &t, &err)) << err;
  return Time(t, util::Date::Eastern());
}

// Takes the array by reference so that N, and with it the number of candles, follows the fixture
// when rows are added or removed.
template <std::size_t N>
std::shared_ptr<CandlestickSeries> CandlesOf(const Row (&rows)[N]) {
  std::vector<CandleValue> candles;
  for (const Row& r : rows) {
    candles.push_back({.Timestamp = At(r.time),
                       .High = r.high,
                       .Low = r.low,
                       .Open = r.open,
                       .Close = r.close,
                       .Volume = r.volume});
  }
  return Make<CandlestickSeries>({.CandleValues = std::move(candles)});
}

// A new series on each call: the bad-input test swaps and edits these candles in place.
std::shared_ptr<CandlestickSeries> Daily() {
  return CandlesOf(kDaily);
}
// The session changes between rows 4 and 5, which is where the expected VWAP starts again.
std::shared_ptr<CandlestickSeries> Intraday() {
  return CandlesOf(kIntraday);
}
// The closing prices of the daily rows, with x and y pushed together so that point i belongs to
// row i. The reference test relies on this to find the expected x of a point.
std::shared_ptr<TimeSeries> Closes() {
  auto s = Make<TimeSeries>({});
  for (const Row& r : kDaily) {
    s->XValues.push_back(At(r.time));
    s->YValues.push_back(r.close);
  }
  return s;
}

// The points a reference case must give, lined up with the fixture rows they end on.
struct Expected {
  // Depends on what the first value needs. RSI(14) needs 14 changes, hence 15 closes, and starts
  // at row 14; %K(14) needs 14 candles and starts at row 13; %D(14, 3) needs two more %K values
  // and starts at row 15. VWAP and OBV have a value from row 0.
  std::size_t first;  // the fixture index of the first point
  // One value per row from first to the end of the fixture: RSI(14) has 18, since 14 + 18 is the
  // 32 daily rows.
  std::vector<double> values;
};

// Compares the number of points, their x and their values with the tables, so an indicator that
// starts a row early or late fails even when its values are right.
TEST(IndicatorSeries, EqualsTheReferenceFromTheFirstFullWindowOn) {
  struct Case {
    const char* name;
    // A function rather than a finished series, so that the series is built inside the loop, under
    // the trace that names the case.
    std::function<std::shared_ptr<IndicatorLine>()> make;
    Expected expected;
  };
  // First values can be checked by hand. RSI(3): changes +1.3, -0.8 and -1.1 give 100 × 1.3 / 3.2
  // = 40.625. %K(5): close 99.40 between low 99.10 and high 102.40 gives 100 × 0.3 / 3.3 = 9.0909.
  // ATR(3): true ranges 1.8, 1.4 and 1.8 average 1.6667, and the next, 1.8, gives (1.6667 × 2 +
  // 1.8) / 3 = 1.7111. VWAP: (50.40 + 49.90 + 50.30) / 3 = 50.2. OBV: 0, then +1500, then -1100
  // leaves 400.
  const Case cases[] = {
      {"RSI(14)",
       [] { return Make<RSISeries>({.InnerSeries = Closes()}); },
       {14,
        {57.1428571429, 57.1428571429, 47.1080139373, 43.4554714929, 36.9068348264, 40.3249465814,
         42.5591277813, 50.1033265204, 46.1839323957, 55.0246649428, 58.1943707459, 62.0361966669,
         58.650293123, 53.6910997182, 56.9020389796, 61.9527554477, 57.4232698335, 58.7232549358}}},
      {"RSI(3)",
       [] { return Make<RSISeries>({.Period = 3, .InnerSeries = Closes()}); },
       {3,
        {40.625,        29.5454545455, 20.9677419355, 50.5674653216, 69.3510555121, 72.0099964298,
         87.1084436405, 66.2591266553, 66.2591266553, 66.2591266553, 66.2591266553, 66.2591266553,
         66.2591266553, 8.27145770719, 5.2237156289,  2.40228050669, 24.1043447436, 37.9106764415,
         69.3121624832, 47.6315860395, 75.0005956402, 81.2874901874, 87.5495917066, 67.7200249617,
         44.1494455514, 60.8660460039, 78.2366507262, 55.2466706404, 61.954511623}}},
      {"%K(14)",
       [] { return Make<StochasticSeries>({.Candles = Daily()}); },
       {13,
        {76.9230769231, 76.9230769231, 76.9230769231, 42.3076923077, 26.9230769231, 8.33333333333,
         22.2222222222, 28.5714285714, 52.380952381, 38.0952380952, 71.4285714286, 93.1034482759,
         97.0588235294, 84.2857142857, 68.5714285714, 81.4285714286, 97.3333333333, 84,
         89.3333333333}}},
      {"%D(14, 3)",
       [] { return Make<StochasticSeries>({.Candles = Daily(), .Line = StochasticLine::D}); },
       {15,
        {76.9230769231, 65.3846153846, 48.7179487179, 25.8547008547, 19.1595441595, 19.708994709,
         34.3915343915, 39.6825396825, 53.9682539683, 67.5424192666, 87.1969477446, 91.4826620303,
         83.3053221289, 78.0952380952, 82.4444444444, 87.5873015873, 90.2222222222}}},
      {"%K(5)",
       [] { return Make<StochasticSeries>({.Candles = Daily(), .KPeriod = 5}); },
       {4,
        {9.09090909091,
         9.52380952381,
         36.5853658537,
         79.4117647059,
         87.8787878788,
         94,
         76,
         68.4210526316,
         61.2903225806,
         53.8461538462,
         25,
         41.6666666667,
         10.7142857143,
         8.33333333333,
         9.09090909091,
         24.1379310345,
         34.6153846154,
         84.6153846154,
         68.5714285714,
         95.7446808511,
         95.7446808511,
         96.1538461538,
         77.5510204082,
         53.1914893617,
         53.5714285714,
         93.3333333333,
         60,
         73.3333333333}}},
      {"%D(5, 2)",
       [] {
         // %D averages the last DPeriod values of %K. The first two for KPeriod 5 are 9.0909 at
         // row 4 and 9.5238 at row 5, so the first point is their mean, 9.3074, at row 5.
         return Make<StochasticSeries>(
             {.Candles = Daily(), .KPeriod = 5, .DPeriod = 2, .Line = StochasticLine::D});
       },
       {5,
        {9.30735930736, 23.0545876887, 57.9985652798, 83.6452762923, 90.9393939394, 85,
         72.2105263158, 64.8556876061, 57.5682382134, 39.4230769231, 33.3333333333, 26.1904761905,
         9.52380952381, 8.71212121212, 16.6144200627, 29.3766578249, 59.6153846154, 76.5934065934,
         82.1580547112, 95.7446808511, 95.9492635025, 86.852433281,  65.3712548849, 53.3814589666,
         73.4523809524, 76.6666666667, 66.6666666667}}},
      {"ATR(14)",
       [] { return Make<ATRSeries>({.Candles = Daily()}); },
       {14,
        {1.31428571429, 1.30612244898, 1.36997084548, 1.39354435652, 1.46543404534, 1.47504589924,
         1.45539976358, 1.48715692333, 1.47378857166, 1.53994653083, 1.52995035005, 1.54209675362,
         1.52480412836, 1.53731811919, 1.52750968211, 1.56125899053, 1.54259763406, 1.5038406602}}},
      {"ATR(3)",
       [] { return Make<ATRSeries>({.Candles = Daily(), .Period = 3}); },
       {3, {1.66666666667,  1.71111111111,  1.77407407407,  1.68271604938, 1.58847736626,
            1.45898491084,  1.77265660722,  1.64843773815,  1.0989584921,  0.965972328067,
            0.877314885378, 0.718209923585, 0.878806615723, 1.31920441048, 1.44613627365,
            1.7640908491,   1.7093938994,   1.53959593293,  1.65973062196, 1.53982041464,
            1.82654694309,  1.68436462873,  1.68957641915,  1.55971761277, 1.60647840851,
            1.53765227234,  1.69176818156,  1.56117878771,  1.3741191918}}},
      {"VWAP intraday",
       [] { return Make<VWAPSeries>({.Candles = Intraday()}); },
       {0,
        {50.2, 50.2910569106, 50.2848484848, 50.2075055188, 50.1295418641, 50, 50.4666666667,
         50.4958333333, 50.5761904762}}},
      {"VWAP daily",
       [] { return Make<VWAPSeries>({.Candles = Daily()}); },
       {0,
        {100.5,         101.7,         101.5,         100.533333333, 99.8,          98.9666666667,
         99.3333333333, 100.5,         100.966666667, 102.3,         102.533333333, 102.2,
         102.233333333, 102.166666667, 102.2,         102.266666667, 100.933333333, 99.9666666667,
         98.3666666667, 98.1,          98.7,          99.9,          99.7333333333, 100.933333333,
         102.166666667, 103.266666667, 103.3,         102.266666667, 102.533333333, 103.866666667,
         103.7,         103.533333333}}},
      {"OBV",
       [] { return Make<OBVSeries>({.Candles = Daily()}); },
       {0, {0,     1500,  400,  -1300, -2600, -4700, -3100, -1700, -800,  1700,  -100,
            -100,  -100,  -100, -100,  -100,  -2700, -4900, -8000, -6100, -4600, -2900,
            -4100, -2100, -500, 1900,  600,   -1200, 200,   2500,  800,   1900}}},
      {"ROC(12)",
       [] { return Make<ROCSeries>({.InnerSeries = Closes()}); },
       {12, {1.38888888889,   0.0979431929481, 0.888450148075, 1.99600798403,  1.0060362173,
             1.01419878296,   -1.80541624875,  -2.37859266601, -2.17606330366, -2.42954324587,
             -2.64187866928,  -0.587084148728, 0.293542074364, 1.46771037182,  0.782778864971,
             -0.293542074364, 2.39043824701,   4.81927710843,  5.61797752809,  5.3807106599}}},
      {"ROC(1)",
       [] { return Make<ROCSeries>({.Period = 1, .InnerSeries = Closes()}); },
       {1,
        {1.28968253968,
         -0.783545543585,
         -1.08588351431,
         -0.798403193613,
         -0.804828973843,
         1.11561866126,
         1.2036108325,
         0.1982160555,
         1.78041543027,
         -0.680272108844,
         0,
         0,
         0,
         0,
         0,
         -1.76125244618,
         -0.796812749004,
         -1.70682730924,
         0.612870275792,
         0.406091370558,
         1.51668351871,
         -0.896414342629,
         2.11055276382,
         0.885826771654,
         1.17073170732,
         -0.675024108004,
         -1.06796116505,
         0.883218842002,
         1.55642023346,
         -0.95785440613,
         0.386847195358}}},
  };
  // One pass per case: build, validate, count, then compare point by point.
  for (const Case& c : cases) {
    // Adds the case name to failures below, which would otherwise show bare numbers.
    SCOPED_TRACE(c.name);
    const auto s = c.make();
    // Stops here on an error, since a series that fails validation has no points to compare.
    ASSERT_FALSE(s->Validate());
    // The fixture is picked by the case name, so renaming that case in the table means changing
    // this text as well.
    const bool intraday = std::string(c.name) == "VWAP intraday";
    // Has to stop the test on a mismatch: the loop below takes its bound from the expected values
    // and uses it to index the points.
    ASSERT_EQ(static_cast<std::size_t>(s->Len()), c.expected.values.size());
    // The tolerance for y grows with the value and has a floor: an OBV of -8000 may differ by
    // 8e-6, while a ROC of 0 may differ by 1e-9. A purely relative tolerance would leave no room
    // around 0.
    for (std::size_t i = 0; i < c.expected.values.size(); ++i) {
      const auto [x, y] = s->GetValues(static_cast<int>(i));
      // Point i ends on row first + i, as an indicator leaves no gaps after its first full window.
      const Row& row = intraday ? kIntraday[c.expected.first + i] : kDaily[c.expected.first + i];
      // Compared exactly: the expected x is the row's own time put through ToFloat64, with no
      // arithmetic in which rounding could differ.
      EXPECT_EQ(x, util::ToFloat64(At(row.time))) << "point " << i;
      // The reference prints 12 significant digits.
      EXPECT_NEAR(y, c.expected.values[i], 1e-9 * std::max(1.0, std::abs(y))) << "point " << i;
    }
    // GetLastValues has to agree with reading the last index, here for series that do have points.
    const auto [lx, ly] = s->GetLastValues();
    EXPECT_EQ(ly, s->GetValues(s->Len() - 1).second);
  }
}

// Prices on consecutive days from 2024-01-02, for short hand-made cases.
std::shared_ptr<TimeSeries> PricesOf(const std::vector<double>& ys) {
  // The y values are complete from the start and the x values follow in the loop, one for each, so
  // an empty list gives an empty series.
  auto s = Make<TimeSeries>({.YValues = ys});
  const Time start = Time::Date(2024, 1, 2, 12, 0, 0, 0, util::Date::Eastern());
  for (std::size_t i = 0; i < ys.size(); ++i) {
    // Steps by calendar day, so the x values rise strictly, as CheckPointOrder demands: {1, 2}
    // gets noon on January 2 and 3.
    s->XValues.push_back(start.AddDate(0, 0, static_cast<int>(i)));
  }
  return s;
}

// Makes n daily candles whose high equals their low and whose volume is 0. Both the price span and
// the volume sum are then 0, the two divisors that %K and VWAP must not divide by. The volume is
// set rather than absent, so the volume check still passes.
std::shared_ptr<CandlestickSeries> FlatCandles(int n, double price) {
  std::vector<CandleValue> candles;
  const Time start = Time::Date(2024, 1, 2, 12, 0, 0, 0, util::Date::Eastern());
  for (int i = 0; i < n; ++i) {
    candles.push_back({.Timestamp = start.AddDate(0, 0, i),
                       .High = price,
                       .Low = price,
                       .Open = price,
                       .Close = price,
                       .Volume = 0});
  }
  return Make<CandlestickSeries>({.CandleValues = std::move(candles)});
}

// The y values in order, read through GetValues. A series without points gives an empty vector,
// which is how the cases expecting {} are checked.
std::vector<double> Ys(const IndicatorLine& s) {
  std::vector<double> ys;
  for (int i = 0; i < s.Len(); ++i)
    ys.push_back(s.GetValues(i).second);
  return ys;
}

// The cases the definitions settle without a division: a window without change, one without
// losses, a window whose high equals its low, a session without volume; and a series shorter than
// its first window, which has no points.
TEST(IndicatorSeries, FlatRunsAndShortInputs) {
  // The series are built together with the table, before the loop; their points are still computed
  // only when Ys() reads them.
  struct Case {
    const char* name;
    std::shared_ptr<IndicatorLine> series;
    std::vector<double> expected;
  };
  // The lengths matter as much as the values. Five prices have four changes, so RSI(3) has two
  // points, and three prices have too few. Four candles give %K(3) two values, one short of the
  // three that DPeriod 3 needs. ATR(2) over four candles starts at the third and has two points,
  // and one candle has no predecessor to range against. ROC(3) needs a fourth price to compare
  // with the first.
  const Case cases[] = {
      {"RSI without change",
       Make<RSISeries>({.Period = 3, .InnerSeries = PricesOf({5, 5, 5, 5, 5})}),
       {50, 50}},
      {"RSI without losses",
       Make<RSISeries>({.Period = 3, .InnerSeries = PricesOf({1, 2, 2, 4, 7})}),
       {100, 100}},
      {"RSI shorter than its window",
       Make<RSISeries>({.Period = 3, .InnerSeries = PricesOf({1, 2, 3})}),
       {}},
      {"%K of a flat window",
       Make<StochasticSeries>({.Candles = FlatCandles(4, 9), .KPeriod = 3}),
       {50, 50}},
      {"%D shorter than its window",
       Make<StochasticSeries>(
           {.Candles = FlatCandles(4, 9), .KPeriod = 3, .DPeriod = 3, .Line = StochasticLine::D}),
       {}},
      {"ATR of flat candles", Make<ATRSeries>({.Candles = FlatCandles(4, 9), .Period = 2}), {0, 0}},
      {"ATR of one candle", Make<ATRSeries>({.Candles = FlatCandles(1, 9), .Period = 1}), {}},
      {"VWAP without volume", Make<VWAPSeries>({.Candles = FlatCandles(2, 9)}), {9, 9}},
      {"OBV without volume", Make<OBVSeries>({.Candles = FlatCandles(2, 9)}), {0, 0}},
      {"ROC shorter than its period",
       Make<ROCSeries>({.Period = 3, .InnerSeries = PricesOf({1, 2, 3})}),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Too little input is not an error: the series is valid and has no points.
    ASSERT_FALSE(c.series->Validate());
    // Compared exactly, without the tolerance of the reference test: each expected number is a
    // fixed result or the flat price itself.
    EXPECT_EQ(Ys(*c.series), c.expected);
  }
}

// Damages a copy of the input in one place per case and expects the same message from Validate()
// and from rendering a chart.
TEST(IndicatorSeries, BadInputIsAnErrorNamingTheSeriesAndIndex) {
  auto unordered = Daily();
  // Candle 4 is now March 25 and candle 5 March 22. The error names candle 5, the first one
  // earlier than its predecessor.
  std::swap(unordered->CandleValues[4], unordered->CandleValues[5]);
  auto duplicated = Daily();
  // Candle 7 takes the March 26 time of candle 6, which must be reported as a duplicate rather
  // than as out of order.
  duplicated->CandleValues[7].Timestamp = duplicated->CandleValues[6].Timestamp;
  auto noVolume = Daily();
  // Removes the volume altogether, which is an error for VWAP and OBV; a volume of 0, as in the
  // fixture row of April 3, is not.
  noVolume->CandleValues[9].Volume.reset();
  auto closes = Closes();
  // Swaps the times and leaves the prices: point 3 now holds March 20, after March 21 at point 2.
  std::swap(closes->XValues[2], closes->XValues[3]);
  auto repeated = Closes();
  // Equal x values take the other branch of CheckPointOrder, with its own wording.
  repeated->XValues[3] = repeated->XValues[2];
  struct Case {
    // Held as the base type, which is what a chart takes; the loop casts back to read the points.
    std::shared_ptr<Series> series;
    const char* message;
  };
  // Periods are refused below 1 and above 10000; 0 is not among the cases because it counts as
  // unset. DPeriod is checked even where the line drawn is %K. The last case gives no candles of
  // its own but has them aggregated from prices, which carry no volume, so candle 0 is already
  // refused. Its time shows -05:00 because January is standard time, while the spring fixtures
  // show -04:00.
  const Case cases[] = {
      {Make<RSISeries>({.Name = "RSI", .Period = -1, .InnerSeries = Closes()}),
       "rsi series \"RSI\": period must be between 1 and 10000, not -1"},
      {Make<RSISeries>({.Period = 10001, .InnerSeries = Closes()}),
       "rsi series: period must be between 1 and 10000, not 10001"},
      {Make<RSISeries>({.Name = "RSI"}), "rsi series \"RSI\": requires InnerSeries to be set"},
      {Make<RSISeries>({.Name = "RSI", .InnerSeries = closes}),
       "rsi series \"RSI\": point 3 comes before point 2"},
      {Make<ROCSeries>({.Name = "ROC", .InnerSeries = repeated}),
       "roc series \"ROC\": point 3 has the same x as point 2"},
      {Make<ROCSeries>({.Period = -5, .InnerSeries = Closes()}),
       "roc series: period must be between 1 and 10000, not -5"},
      {Make<StochasticSeries>({.Name = "%K"}),
       "stochastic series \"%K\": requires Candles to be set"},
      {Make<StochasticSeries>({.Candles = Daily(), .KPeriod = 20000}),
       "stochastic series: KPeriod must be between 1 and 10000, not 20000"},
      {Make<StochasticSeries>({.Candles = Daily(), .DPeriod = -2}),
       "stochastic series: DPeriod must be between 1 and 10000, not -2"},
      {Make<StochasticSeries>({.Name = "%K", .Candles = unordered}),
       "stochastic series \"%K\": candle 5 (2024-03-22T12:00:00-04:00) comes before candle 4 "
       "(2024-03-25T12:00:00-04:00)"},
      {Make<ATRSeries>({.Name = "ATR", .Candles = duplicated}),
       "atr series \"ATR\": candle 7 (2024-03-26T12:00:00-04:00) has the same timestamp as "
       "candle 6"},
      {Make<ATRSeries>({.Candles = Daily(), .Period = 0x7fffffff}),
       "atr series: period must be between 1 and 10000, not 2147483647"},
      {Make<VWAPSeries>({.Name = "VWAP", .Candles = noVolume}),
       "vwap series \"VWAP\": candle 9 (2024-04-01T12:00:00-04:00) has no volume"},
      {Make<VWAPSeries>({}), "vwap series: requires Candles to be set"},
      {Make<OBVSeries>({.Name = "OBV", .Candles = noVolume}),
       "obv series \"OBV\": candle 9 (2024-04-01T12:00:00-04:00) has no volume"},
      {Make<OBVSeries>(
           {.Name = "OBV", .Candles = Make<CandlestickSeries>({.InnerSeries = PricesOf({1, 2})})}),
       "obv series \"OBV\": candle 0 (2024-01-02T12:00:00-05:00) has no volume"},
  };
  for (const Case& c : cases) {
    const std::optional<Error> err = c.series->Validate();
    // Stops the test when there is no error, since the next line reads through err.
    ASSERT_TRUE(err) << c.message;
    EXPECT_EQ(std::string(err->what()), c.message);
    // The chart refuses it with the same message, and the series has no points to draw.
    const Chart chart{.Series = {c.series}};
    std::ostringstream out;
    // Catches Error alone; an exception of another type leaves the test body and is reported by
    // the test framework.
    try {
      chart.Render(SVG, out);
      // Reached only when Render returns without throwing, which would mean that the bad series
      // was drawn.
      ADD_FAILURE() << "rendered: " << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      // Guards the next line, which reads through the pointer.
      ASSERT_NE(e.Where(), nullptr);
      // The chart holds one series, so the error must point at index 0.
      EXPECT_EQ(e.Where()->SeriesIndex, 0);
    }
    // The cast to a reference throws if a case is not an IndicatorLine. Length 0 shows that
    // compute() did not leave points from refused input.
    EXPECT_EQ(dynamic_cast<const IndicatorLine&>(*c.series).Len(), 0) << c.message;
  }
}

// Renders nothing: it reads the settings and data bounds the chart derives, with and without the
// publication preset.
TEST(IndicatorSeries, PresetDrawsOscillatorLevelsTheChartKeepsInView) {
  const auto rsi = Make<RSISeries>({.InnerSeries = Closes()});
  const auto k = Make<StochasticSeries>({.Candles = Daily()});
  const auto own = Make<RSISeries>({.InnerSeries = Closes(), .Levels = {40, 60}});
  const auto atr = Make<ATRSeries>({.Candles = Daily()});
  // The order fixes the indices used below: 0 is RSI, 1 is %K, 2 is the RSI with its own levels
  // and 3 is ATR.
  const Chart plain{.Series = {rsi, k, own, atr}};
  // The copy shares the series objects with plain, so the preset has to give levels to copies of
  // the series and not to the series themselves.
  Chart published = plain;
  published.Preset = Preset::Publication;

  // Without a preset the levels stay as given. The comparison with own is by pointer, so it also
  // expects the settings to hold the caller's objects here rather than copies.
  const internal::LineChartSettings without(plain);
  for (const auto& s : without.Series) {
    EXPECT_EQ(dynamic_cast<const IndicatorLine&>(*s).GetLevels(),
              (s == own ? std::vector<double>{40, 60} : std::vector<double>{}));
  }
  const internal::LineChartSettings with(published);
  // Levels of series i after the preset was applied; the cast fails loudly if the settings hold
  // something that is not an IndicatorLine.
  const auto levels = [&](int i) {
    return dynamic_cast<const IndicatorLine&>(*with.Series[static_cast<std::size_t>(i)])
        .GetLevels();
  };
  EXPECT_EQ(levels(0), (std::vector<double>{30, 70}));
  EXPECT_EQ(levels(1), (std::vector<double>{20, 80}));
  EXPECT_EQ(levels(2), (std::vector<double>{40, 60}));  // the caller's levels stay
  EXPECT_EQ(levels(3), std::vector<double>{});          // ATR has none to give
  EXPECT_TRUE(rsi->Levels.empty());                     // the record is not changed

  // RSI(14) of the fixture stays within [32, 65]; its levels widen the y range to 30 .. 70.
  const Chart levelled{.Series = {Make<RSISeries>({.InnerSeries = Closes(), .Levels = {30, 70}})}};
  // The points alone run from about 36.9 to 62.0, so bounds of 30 and 70 can come only from the
  // levels.
  const auto bounds = internal::LineChartDataBounds(internal::LineChartSettings(levelled));
  // Exact equality holds because these are data bounds, with no padding or rounding to ticks
  // added.
  EXPECT_EQ(bounds.Y.min, 30);
  EXPECT_EQ(bounds.Y.max, 70);
}

}  // namespace
}  // namespace tickmark
