/*
 * Renders charts that must fail on their ranges and checks the message of the thrown Error and the
 * location it carries: series name, series index, value index and the series' own error. One table
 * holds the cases, and a single loop renders each to SVG.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/chart/chart.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/continuous_series.hpp"

namespace tickmark {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::shared_ptr<ContinuousSeries> Line(std::string name, std::vector<double> xs,
                                       std::vector<double> ys, YAxisType axis = YAxisPrimary) {
  return Make<ContinuousSeries>(
      {.Name = std::move(name), .YAxis = axis, .XValues = xs, .YValues = ys});
}

TEST(ErrorLocation, RangeErrorsNameTheSeriesAndItsFirstBadValue) {
  const std::vector<double> xs{1, 2, 3, 4};
  const auto good = Line("good", xs, {1, 2, 3, 4});
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<Series>> series;
    std::string message;
    // When false, Where() must be null and the where field is not compared.
    bool located;
    ErrorLocation where;
  };
  // With NaN at indexes 2 and 3, the first is reported. An empty pointer still takes up a
  // position, so the empty series after it has index 1, and its value index is -1 because no
  // single value is at fault. The band is named instead of its inner series: with a period of 2,
  // the NaN at index 1 first spoils the band there.
  const Case cases[] = {
      {"a NaN price",
       {good, Line("ACME", xs, {1, 2, kNaN, kNaN})},
       "nan y-range delta",
       true,
       {.SeriesName = "ACME", .SeriesIndex = 1, .ValueIndex = 2}},
      {"an infinite x",
       {Line("t", {1, kInf, 3}, {1, 2, 3}), good},
       "infinite x-range delta",
       true,
       {.SeriesName = "t", .SeriesIndex = 0, .ValueIndex = 1}},
      {"an empty series explains itself",
       {nullptr, Make<ContinuousSeries>({.Name = "empty"})},
       "infinite x-range delta",
       true,
       {.SeriesName = "empty",
        .SeriesIndex = 1,
        .ValueIndex = -1,
        .SeriesError = "continuous series must have xvalues set"}},
      {"the secondary axis",
       {good, Line("left", xs, {1, -kInf, 2, 3}, YAxisSecondary)},
       "infinite secondary y-range delta",
       true,
       {.SeriesName = "left", .SeriesIndex = 1, .ValueIndex = 1}},
      {"a band over a NaN",
       {good,
        Make<BollingerBandsSeries>(
            {.Name = "bands", .Period = 2, .InnerSeries = Line("inner", xs, {1, kNaN, 3, 4})})},
       "nan y-range delta",
       true,
       {.SeriesName = "bands", .SeriesIndex = 1, .ValueIndex = 1}},
      {"equal values: no series at fault",
       {Line("flat", xs, {2, 2, 2, 2})},
       "zero y-range delta",
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No ranges are set on the axes, so they come from the data and bad values reach the range
    // check.
    const Chart chart{.Series = c.series};
    std::ostringstream out;
    try {
      chart.Render(SVG, out);
      ADD_FAILURE() << "rendered";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      // Fatal on a mismatch, since the lines below dereference Where().
      ASSERT_EQ(e.Where() != nullptr, c.located);
      if (!c.located) continue;
      EXPECT_EQ(e.Where()->SeriesName, c.where.SeriesName);
      EXPECT_EQ(e.Where()->SeriesIndex, c.where.SeriesIndex);
      EXPECT_EQ(e.Where()->ValueIndex, c.where.ValueIndex);
      EXPECT_EQ(e.Where()->SeriesError, c.where.SeriesError);
      // A copy, as a caller catching by value gets, keeps the location.
      const Error copy = e;
      // Compares pointers, not contents: copies share one location object.
      EXPECT_EQ(copy.Where(), e.Where());
    }
  }
}

}  // namespace
}  // namespace tickmark
