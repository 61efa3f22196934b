/*
 * Checks that an error thrown by Render tells where the bad data is: the series name and index,
 * the value index, the panel index and the series' own message. Both tests walk a table of charts
 * that must fail, render them as SVG into a string, and compare the caught Error's text and
 * Where() with the expected ones. The first table holds range errors of the line chart, including
 * one that has no location; the second covers log axes, bars, slices and stacked panels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/core/log_range.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/continuous_series.hpp"

namespace tickmark {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The style stays unset, which counts as visible, so the series takes part in the ranges and can
// be blamed for them.
std::shared_ptr<ContinuousSeries> Line(std::string name, std::vector<double> xs,
                                       std::vector<double> ys, YAxisType axis = YAxisPrimary) {
  return Make<ContinuousSeries>(
      {.Name = std::move(name), .YAxis = axis, .XValues = xs, .YValues = ys});
}

TEST(ErrorLocation, RangeErrorsNameTheSeriesAndItsFirstBadValue) {
  // The x range is valid here (4 - 1 = 3), so cases using these points with bad y values fail on a
  // y range instead.
  const std::vector<double> xs{1, 2, 3, 4};
  const auto good = Line("good", xs, {1, 2, 3, 4});
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<Series>> series;
    std::string message;
    // False means Where() must be null, and the case's location is then not looked at.
    bool located;
    ErrorLocation where;
  };
  // SeriesIndex counts from zero and includes null pointers: the empty series after a nullptr is
  // series 1. ValueIndex is the first bad value, so NaN at 2 and 3 gives 2; an empty series has no
  // value to point at, hence -1 and its own message in SeriesError. The flat series gives 2 - 2 =
  // 0 for the y delta although its values are finite, so no series is at fault.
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
    const Chart chart{.Series = c.series};
    std::ostringstream out;
    try {
      chart.Render(SVG, out);
      // Reached when nothing was thrown. It records the failure without leaving the loop, so the
      // later cases still run.
      ADD_FAILURE() << "rendered";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      // Has to be an ASSERT: the lines below dereference Where(), which would crash on a null that
      // the case did not expect.
      ASSERT_EQ(e.Where() != nullptr, c.located);
      if (!c.located) continue;
      EXPECT_EQ(e.Where()->SeriesName, c.where.SeriesName);
      EXPECT_EQ(e.Where()->SeriesIndex, c.where.SeriesIndex);
      EXPECT_EQ(e.Where()->ValueIndex, c.where.ValueIndex);
      // Compared even where the case sets no SeriesError, so an unexpected message fails too.
      EXPECT_EQ(e.Where()->SeriesError, c.where.SeriesError);
      // A copy, as a caller catching by value gets, keeps the location.
      const Error copy = e;
      // Compares the pointers, not the contents: the copy must share the same location object.
      EXPECT_EQ(copy.Where(), e.Where());
    }
  }
}

TEST(ErrorLocation, EveryChartKindSaysWhere) {
  const std::vector<double> xs{1, 2, 3, 4};
  // The weight of 1 passes the check that the last case fails with 0, so panels built here can
  // fail through their series alone.
  const auto panel = [](std::vector<std::shared_ptr<Series>> series) {
    return Panel{.Chart = Chart{.Series = std::move(series)}, .Weight = 1};
  };
  struct Case {
    const char* name;
    // A std::function hides the chart's type, which lets line, bar, pie and stacked charts share
    // one table.
    std::function<void()> render;
    std::string message;
    ErrorLocation where;
  };
  const auto svg = [](const auto& chart) {
    // Captures the chart by value, since the temporaries passed in are gone by the time the loop
    // calls render.
    return [chart] {
      std::ostringstream out;
      chart.Render(SVG, out);
    };
  };
  // Messages count panels from one and PanelIndex from zero, so "panel 2" goes with PanelIndex 1.
  // The shared x range's message has no panel prefix, yet its location still gives the panel. Bars
  // and slices are not series: their label goes into SeriesName, SeriesIndex is -1, and ValueIndex
  // is the position of the bar or slice.
  const Case cases[] = {
      {"a log axis' own error",
       svg(Chart{.YAxis = {.Range = Make<LogRange>({})},
                 .Series = {Line("up", xs, {1, 2, 3, 4}), Line("ACME", xs, {1, 2, -3, 4})}}),
       "log axis: series \"ACME\" value -3 at index 2 is not a positive finite number",
       {.SeriesName = "ACME", .SeriesIndex = 1, .ValueIndex = 2}},
      {"a bar's value",
       svg(BarChart{.Bars = {{.Label = "a", .Value = 1}, {.Label = "b", .Value = kNaN}}}),
       "bar chart value 1 is not a finite number",
       {.SeriesName = "b", .SeriesIndex = -1, .ValueIndex = 1}},
      {"a slice's value",
       svg(PieChart{.Values = {{.Label = "inf", .Value = kInf}, {.Label = "b", .Value = 2}}}),
       "pie chart value 0 is not a finite number",
       {.SeriesName = "inf", .SeriesIndex = -1, .ValueIndex = 0}},
      {"a panel's y range",
       svg(StackedChart{
           .Panels = {panel({Line("p", xs, {1, 2, 3, 4})}),
                      panel({Line("ok", xs, {1, 2, 3, 4}), Line("vol", xs, {1, kNaN, 3, 4})})}}),
       "panel 2: nan y-range delta",
       {.SeriesName = "vol", .SeriesIndex = 1, .ValueIndex = 1, .PanelIndex = 1}},
      {"the shared x range",
       svg(StackedChart{.Panels = {panel({Line("p", xs, {1, 2, 3, 4})}),
                                   panel({Line("far", {1, kInf, 3, 4}, {1, 2, 3, 4})})}}),
       "infinite x-range delta",
       {.SeriesName = "far", .SeriesIndex = 0, .ValueIndex = 1, .PanelIndex = 1}},
      {"a panel's log axis",
       svg(StackedChart{.Panels = {panel({Line("p", xs, {1, 2, 3, 4})}),
                                   Panel{.Chart = {.YAxis = {.Range = Make<LogRange>({})},
                                                   .Series = {Line("z", xs, {1, 0, 3, 4})}}}}}),
       "panel 2: log axis: series \"z\" value 0 at index 1 is not a positive finite number",
       {.SeriesName = "z", .SeriesIndex = 0, .ValueIndex = 1, .PanelIndex = 1}},
      {"a panel's weight: the panel alone",
       svg(StackedChart{.Panels = {panel({Line("p", xs, {1, 2, 3, 4})}),
                                   Panel{.Chart = {.Series = {Line("q", xs, xs)}}, .Weight = 0}}}),
       "panel 2: weight must be positive",
       {.PanelIndex = 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.render();
      ADD_FAILURE() << "rendered";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      // Unlike in the test above, a location is required of all cases here.
      ASSERT_NE(e.Where(), nullptr);
      EXPECT_EQ(e.Where()->SeriesName, c.where.SeriesName);
      EXPECT_EQ(e.Where()->SeriesIndex, c.where.SeriesIndex);
      EXPECT_EQ(e.Where()->ValueIndex, c.where.ValueIndex);
      EXPECT_EQ(e.Where()->SeriesError, c.where.SeriesError);
      // Cases that set no PanelIndex expect its default, so a chart without panels must leave it
      // untouched.
      EXPECT_EQ(e.Where()->PanelIndex, c.where.PanelIndex);
    }
  }
}

}  // namespace
}  // namespace tickmark
