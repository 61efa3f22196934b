// The technical series on a chart, rendered end to end to SVG.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/axis/market_hours_range.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/series/linear_regression_series.hpp"
#include "tickmark/series/polynomial_regression_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/testing/scoped_tz_test.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

// Both vectors are taken by value and moved on, so temporaries are not copied here. The result is
// shared because one test draws the same points and also feeds them to a fit.
std::shared_ptr<ContinuousSeries> Line(std::vector<double> xs, std::vector<double> ys) {
  return Make<ContinuousSeries>({.XValues = std::move(xs), .YValues = std::move(ys)});
}

// Each search restarts one character after the last hit, so a tag counts once; text without a
// path, or an empty string, gives 0.
int CountPaths(const std::string& svg) {
  int n = 0;
  for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1))
    ++n;
  return n;
}

TEST(TechnicalCharts, UndeterminedRegressionsFailWithTheRangeErrorAndDrawNothing) {
  const auto points = Line({1, 2, 3, 4, 5}, {2, 4, 5, 4, 6});
  const auto sameX = Line({3, 3, 3}, {1, 2, 3});
  struct Case {
    std::string name;
    std::vector<std::shared_ptr<Series>> series;
    // A std::string, so that EXPECT_EQ compares the text of the message and not a pointer.
    std::string error;
  };
  const Case cases[] = {
      // Offset 3: a window of two points whose fit covers one.
      {"linear fit over one point",
       {points, Make<LinearRegressionSeries>({.Offset = 3, .InnerSeries = points})},
       "nan y-range delta"},
      // The fit covers four of the five points, too few for five coefficients.
      {"quartic over four points",
       {points, Make<PolynomialRegressionSeries>({.Degree = 4, .InnerSeries = points})},
       "nan y-range delta"},
      {"linear fit over identical x",
       {Make<LinearRegressionSeries>({.InnerSeries = sameX})},
       "zero x-range delta; there needs to be at least (2) values"},
  };
  for (const auto& c : cases) {
    const Chart chart{
        .XAxis = {.Style = StyleShow()}, .YAxis = {.Style = StyleShow()}, .Series = c.series};
    // The stream lives outside the try block so that whatever was written before the throw can
    // still be counted after it.
    std::ostringstream out;
    try {
      chart.Render(SVG, out);
      // ADD_FAILURE does not leave the test, so the path count and the remaining cases still run.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.error) << c.name;
    }
    EXPECT_EQ(CountPaths(out.str()), 1) << c.name;  // the background only
  }
}

// The two SVG texts are compared whole, so the empty histogram may neither add an element nor
// shift the ranges that place the line.
TEST(TechnicalCharts, AHistogramOfAnEmptySeriesDrawsNothing) {
  const auto line = Line({1, 2, 3}, {1, 3, 2});
  std::ostringstream alone, together;
  Chart{.Series = {line}}.Render(SVG, alone);
  Chart{.Series = {line, Make<HistogramSeries>({.InnerSeries = Line({}, {})})}}.Render(SVG,
                                                                                       together);
  EXPECT_EQ(together.str(), alone.str());

  // Alone on a chart it leaves the ranges without values: the chart's range error.
  std::ostringstream out;
  EXPECT_THROW(
      Chart{.Series = {Make<HistogramSeries>({.InnerSeries = Line({}, {})})}}.Render(SVG, out),
      Error);
}

TEST(TechnicalCharts, CandlesFromUnsortedPricesDrawAsFromSortedOnes) {
  namespace D = util::Date;
  const testing::ScopedTZ zone("America/New_York");  // the days the candles group by
  std::vector<Time> times;
  std::vector<double> prices;
  // Five days of six hourly prices give thirty points. Day 15 gets 115, 117, 119, 116, 118, 115:
  // its high comes at noon, so a candle must look past the day's first and last price.
  for (int day = 15; day <= 19; ++day) {
    for (int hour = 10; hour < 16; ++hour) {
      times.push_back(Time::Date(2017, 5, day, hour, 0, 0, 0, D::Eastern()));
      prices.push_back(100 + day + ((hour * 7 + day) % 5));
    }
  }
  const auto render = [](std::vector<Time> ts, std::vector<double> ys) {
    std::ostringstream out;
    Chart{.Series = {Make<CandlestickSeries>(
              {.InnerSeries =
                   Make<TimeSeries>({.XValues = std::move(ts), .YValues = std::move(ys)})})}}
        .Render(SVG, out);
    return out.str();
  };
  const std::string sorted = render(times, prices);
  // Reverse the points: the same candles, not one per point.
  const std::string reversed =
      render({times.rbegin(), times.rend()}, {prices.rbegin(), prices.rend()});
  EXPECT_EQ(reversed, sorted);
  // Thirty points fold into five candles and so 22 paths; at four paths each, one candle per point
  // would give 122.
  EXPECT_EQ(CountPaths(sorted), 2 + 5 * 4);  // background, canvas, a body and three strokes a day
}

// Each range is shared with its chart: Render fills it in and the test then reads the limits back,
// so the checks must follow the call.
TEST(TechnicalCharts, CandlesLieInsideAnXRangeTakenFromThem) {
  namespace D = util::Date;
  const absl::TimeZone ny = D::Eastern();
  std::vector<CandleValue> candles;
  for (int day = 15; day <= 19; ++day) {
    candles.push_back(
        {.Timestamp = D::Date(2017, 5, day, ny), .High = 12, .Low = 8, .Open = 9, .Close = 11});
  }
  const double firstOpen = util::ToFloat64(D::On(util::NYSEOpen(), candles.front().Timestamp));
  const double lastClose = util::ToFloat64(D::On(util::NYSEClose(), candles.back().Timestamp));
  // Nanoseconds since the epoch, near 1.49e18, where neighbouring doubles are 256 apart. A whole
  // second is a multiple of 512 ns, so these midnights are held exactly and can pass through int64
  // and be compared with EXPECT_EQ.
  const double mayFifteenth = util::ToFloat64(Time::Date(2017, 5, 15, 0, 0, 0, 0, ny));
  const double maySixteenth = util::ToFloat64(Time::Date(2017, 5, 16, 0, 0, 0, 0, ny));
  const double mayTwentieth = util::ToFloat64(Time::Date(2017, 5, 20, 0, 0, 0, 0, ny));
  struct Case {
    const char* name;
    std::shared_ptr<Range> range;
    std::vector<CandleValue> candles;
    double min, max;
  };
  // For the midnight timestamp, half a day either side would run from noon on the 14th to noon on
  // the 15th and cut off the close, so the limits expected are those of the whole 15th.
  const Case cases[] = {
      // Half a day either side of the noon timestamps: the first and last candles' days.
      {"continuous", Make<ContinuousRange>({}), candles, mayFifteenth, mayTwentieth},
      {"market hours", Make<MarketHoursRange>({}), candles, mayFifteenth, mayTwentieth},
      // Timestamps at other hours still cover their bodies' days.
      {"midnight timestamp",
       Make<ContinuousRange>({}),
       {{.Timestamp = Time(absl::FromUnixNanos(static_cast<std::int64_t>(mayFifteenth)), ny),
         .High = 2,
         .Low = 1,
         .Open = 1,
         .Close = 2}},
       mayFifteenth,
       maySixteenth},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    Chart{.XAxis = {.Range = c.range},
          .Series = {Make<CandlestickSeries>({.CandleValues = c.candles})}}
        .Render(SVG, out);
    EXPECT_EQ(c.range->GetMin(), c.min) << c.name;
    EXPECT_EQ(c.range->GetMax(), c.max) << c.name;
    const double open = util::ToFloat64(D::On(util::NYSEOpen(), c.candles.front().Timestamp));
    const double close = util::ToFloat64(D::On(util::NYSEClose(), c.candles.back().Timestamp));
    // The bounds are inclusive, so a session that starts or ends exactly at the edge of the axis
    // passes.
    EXPECT_GE(c.range->Translate(open), 0) << c.name;
    EXPECT_LE(c.range->Translate(close), c.range->GetDomain()) << c.name;
  }
  // On a continuous axis the bodies keep clear of both ends.
  const auto range = Make<ContinuousRange>({});
  std::ostringstream out;
  Chart{.XAxis = {.Range = range}, .Series = {Make<CandlestickSeries>({.CandleValues = candles})}}
      .Render(SVG, out);
  // The range runs five days from midnight to midnight, 120 hours, so the 9:30 open lies 9.5 hours
  // in and the 16:00 close 8 hours before the end.
  EXPECT_GT(range->Translate(firstOpen), 0);
  EXPECT_LT(range->Translate(lastClose), range->GetDomain());
}

}  // namespace
}  // namespace tickmark
