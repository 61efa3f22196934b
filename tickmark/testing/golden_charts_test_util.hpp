/*
 * Builds a list of named render functions over charts whose data come from fixed formulas, not
 * from random numbers or the clock. The line, bar and pie groups each fill in their charts and
 * wrap each one in a closure that owns it; GoldenCharts then joins the groups into one list.
 * Nothing is drawn while the list is built: rendering starts when a caller invokes an entry with a
 * provider and a stream. Series are held by shared pointers, so several series can read one inner
 * series, and copies of a chart still refer to the same series objects. Changing a constant here
 * changes the input of a pinned chart.
 */
#pragma once
// Test helpers: the edge-case charts whose output is pinned by the golden references. Each chart
// kind and each series kind appears at least once, with and without axes, legend, annotations and
// the secondary axis; every chart is rendered by both back-ends (see golden_test.cpp).

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "absl/time/time.h"
#include "tickmark/axis/grid_line.hpp"
#include "tickmark/axis/market_hours_range.hpp"
#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/make.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/ema_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/series/linear_regression_series.hpp"
#include "tickmark/series/macd_series.hpp"
#include "tickmark/series/polynomial_regression_series.hpp"
#include "tickmark/series/sma_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark::testing_util {

// A pinned chart: its name (without the back-end's extension) and a function that renders it
// with the given provider into the stream. A render that throws still pins what it wrote.
struct GoldenChart {
  // The names in this header are all distinct and begin with line-, bar- or pie- for the group
  // that made them. A new chart needs an unused name, or two outputs could not be told apart.
  std::string name;
  // The provider is a parameter, not part of the chart, so that one entry can be rendered by
  // either back-end.
  std::function<void(const RendererProvider&, std::ostream&)> render;
};

namespace golden {

// A sine around offset, with a small sawtooth on top so that the line is not smooth. With n = 40,
// phase 0 and the default scale and offset, point 0 is 50 and point 7 is 50 + 10 * sin(1.47) + 2 *
// 0.7, about 61.3. Values stay between offset - scale and offset + scale + 2.8. The x values are
// the indices 0 to n - 1, and n = 0 gives an empty series.
inline std::shared_ptr<ContinuousSeries> Wave(int n, double phase, double scale = 10,
                                              double offset = 50) {
  // Name and Style are left at their defaults; callers that need them set them on the returned
  // series.
  auto s = Make<ContinuousSeries>({});
  for (int i = 0; i < n; ++i) {
    s->XValues.push_back(i);
    s->YValues.push_back(offset + scale * std::sin(i * 0.21 + phase) + (i % 5) * 0.7);
  }
  return s;
}

// Daily times from 2016-07-18 13:30 UTC.
inline std::vector<Time> Days(int n) {
  std::vector<Time> out;
  for (int i = 0; i < n; ++i) {
    // The int64_t makes the sum and then the product 64-bit. The nanosecond count is about
    // 1.47e18, which fits there but would overflow an int.
    out.push_back(Time::FromUnixNanos((1468848600 + std::int64_t{i} * 86400) * 1'000'000'000,
                                      absl::UTCTimeZone()));
  }
  return out;
}

// Prices to pair with Days(n): a cosine around 100 plus a step of 0, 1 or 2 that repeats every
// three points. With phase 0 the first value is 100 + 8 + 0 = 108. A time series needs the same n
// for both calls, so that each time has a value.
inline std::vector<double> Ys(int n, double phase) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i)
    out.push_back(100 + 8 * std::cos(i * 0.17 + phase) + (i % 3));
  return out;
}

// Takes the chart by value and moves it into the closure, so the result outlives the function that
// built the chart. It works for any copyable chart type with a matching Render; std::function
// needs the closure to be copyable.
template <class C>
std::function<void(const RendererProvider&, std::ostream&)> Renders(C chart) {
  // The lambda is not mutable, so chart is const inside it and Render has to be a const method.
  return [chart = std::move(chart)](const RendererProvider& p, std::ostream& w) {
    chart.Render(p, w);
  };
}

// Renders chart with a legend (with legendStyle, when given) added at render time: the legend
// refers to the chart it was made from, which must be the one rendered.
inline std::function<void(const RendererProvider&, std::ostream&)> RendersWithLegend(
    Chart chart, std::optional<Style> legendStyle = std::nullopt) {
  return [chart = std::move(chart), legendStyle](const RendererProvider& p, std::ostream& w) {
    // A fresh copy for each render. The captured chart is const and could not take the legend, and
    // adding to one lasting chart would give a second render two legends.
    Chart c = chart;
    // Legend gets c, not the captured chart, because c is the one rendered below. As a local, c
    // also stays alive until Render has returned.
    c.Elements.push_back(legendStyle ? Legend(c, *legendStyle) : Legend(c));
    c.Render(p, w);
  };
}

// An opaque light grey, shared by the charts that show grid lines.
inline const Style kGrid{.Show = true, .StrokeWidth = 1, .StrokeColor = {225, 225, 225, 255}};

inline std::vector<GoldenChart> LineCharts() {
  std::vector<GoldenChart> out;
  // Every default: no axes, no title, one series.
  out.push_back({"line-minimal", Renders(Chart{.Series = {Wave(40, 0)}})});

  // Axes with names, grid lines, a title and a custom size and DPI.
  out.push_back(
      {"line-axes-grid", Renders(Chart{.Title = "Axes and grid",
                                       .TitleStyle = StyleShow(),
                                       .Width = 640,
                                       .Height = 360,
                                       .DPI = 110,
                                       .XAxis = {.Name = "x",
                                                 .NameStyle = StyleShow(),
                                                 .Style = StyleShow(),
                                                 .GridMajorStyle = kGrid,
                                                 .GridMinorStyle = kGrid},
                                       .YAxis = {.Name = "y",
                                                 .NameStyle = StyleShow(),
                                                 .Style = StyleShow(),
                                                 .GridMajorStyle = kGrid},
                                       .Series = {Wave(60, 0.5), Wave(60, 2.0, 6, 45)}})});

  // A time series with moving averages, Bollinger bands and a legend; the x labels are times
  // formatted in the local zone.
  {
    // One price series is both drawn itself and read by the bands and the two averages as their
    // InnerSeries, so all four work from the same 90 points.
    auto prices = Make<TimeSeries>({.Name = "close", .XValues = Days(90), .YValues = Ys(90, 0)});
    Chart chart{
        .Title = "Time series",
        .TitleStyle = StyleShow(),
        .Width = 720,
        .Height = 400,
        .XAxis = {.Style = StyleShow()},
        .YAxis = {.Style = StyleShow()},
        .Series = {Make<BollingerBandsSeries>({.Name = "bands",
                                               .Style = {.Show = true,
                                                         .StrokeWidth = 1,
                                                         .StrokeColor = {0, 0, 0, 60},
                                                         .FillColor = {0, 116, 217, 40}},
                                               .Period = 10,
                                               .K = 2,
                                               .InnerSeries = prices}),
                   prices, Make<SMASeries>({.Name = "SMA 10", .Period = 10, .InnerSeries = prices}),
                   Make<EMASeries>({.Name = "EMA 5", .Period = 5, .InnerSeries = prices})}};
    // The chart is moved, not copied, and must not be used after this. The closure's chart keeps
    // the price series alive once the local pointer is gone.
    out.push_back({"line-time-legend", RendersWithLegend(std::move(chart))});
  }

  // Both y axes, a series on each, annotations on each, a legend with its own style.
  {
    // The two series differ widely in size, about 40 to 63 here against 1100 to 2900 for the
    // volume, so a value measured on the wrong axis would land far off.
    auto primary = Wave(50, 0);
    auto secondary = Make<ContinuousSeries>({.Name = "volume",
                                             .Style = {.Show = true,
                                                       .StrokeWidth = 2,
                                                       .StrokeColor = {46, 204, 64, 255},
                                                       .StrokeDashArray = {5, 3}},
                                             .YAxis = YAxisSecondary});
    // The x values 0 to 49 match those of primary. This loop must run before the chart is built,
    // because the secondary annotation reads YValues.back(), which needs a non-empty vector. It is
    // the value at x = 49, 2000 + 900 * cos(14.7), about 1520.
    for (int i = 0; i < 50; ++i) {
      secondary->XValues.push_back(i);
      secondary->YValues.push_back(2000 + 900 * std::cos(i * 0.3));
    }
    primary->Name = "price";
    Chart chart{
        .Width = 800,
        .Height = 420,
        .XAxis = {.Style = StyleShow()},
        .YAxis = {.Name = "price", .NameStyle = StyleShow(), .Style = StyleShow()},
        .YAxisSecondary = {.Name = "volume", .NameStyle = StyleShow(), .Style = StyleShow()},
        .Series = {
            primary, secondary,
            Make<AnnotationSeries>(
                {.Annotations = {{.Label = "primary peak", .XValue = 7, .YValue = 60}}}),
            Make<AnnotationSeries>({.YAxis = YAxisSecondary,
                                    .Annotations = {{.Label = "secondary \xE2\x82\xAC",
                                                     .XValue = 49,
                                                     .YValue = secondary->YValues.back()}}})}};
    // Passing a style, even one that sets only the font size, selects the Legend call that takes a
    // style; the other legends in this list are made without one.
    out.push_back(
        {"line-secondary-annotations", RendersWithLegend(std::move(chart), Style{.FontSize = 11})});
  }

  // Annotations without axes, pushing the canvas in at the edges.
  out.push_back(
      {"line-annotations-no-axes",
       Renders(Chart{
           .Width = 500,
           .Height = 300,
           .Series = {Wave(30, 1),
                      Make<AnnotationSeries>(
                          {.Style = {.Show = true,
                                     .StrokeWidth = 1,
                                     .StrokeColor = {255, 65, 54, 255},
                                     .FontSize = 12},
                           .Annotations = {
                               {.Label = "left edge", .XValue = 0, .YValue = 50},
                               {.Label = "right edge label", .XValue = 29, .YValue = 55}}})}})});

  // Regressions over a series, the y axis only, explicit ticks.
  {
    // Values run from 28 to at most 54.8, so the explicit ticks at 20, 40 and 60 enclose the data.
    // The middle label is a word, so a label made from the number would show up as a difference.
    auto data = Wave(80, 0.3, 12, 40);
    data->Name = "data";
    // All three regressions read the same series. The last one has an Offset of 30 and a Limit of
    // 20, which add up to 50 and so stay within the 80 points.
    out.push_back(
        {"line-regressions",
         Renders(
             Chart{.Width = 600,
                   .Height = 320,
                   .YAxis = {.Style = StyleShow(),
                             .Ticks = {{.Value = 20, .Label = "20"},
                                       {.Value = 40, .Label = "forty"},
                                       {.Value = 60, .Label = "60"}}},
                   .Series = {
                       data, Make<LinearRegressionSeries>({.Name = "linear", .InnerSeries = data}),
                       Make<PolynomialRegressionSeries>(
                           {.Name = "cubic", .Degree = 3, .InnerSeries = data}),
                       Make<LinearRegressionSeries>(
                           {.Name = "window", .Limit = 20, .Offset = 30, .InnerSeries = data})}})});
  }

  // MACD line, signal and histogram, the x axis only.
  {
    // The line and signal series read these closes directly, while the histogram reads a
    // MACDSeries that is itself built on them, so the chart also covers a series nested two deep.
    auto closes = Wave(120, 0, 15, 80);
    out.push_back(
        {"line-macd",
         Renders(Chart{
             .Height = 300,
             .XAxis = {.Style = StyleShow()},
             .Series = {
                 Make<HistogramSeries>({.Name = "histogram",
                                        .Style = {.Show = true,
                                                  .StrokeWidth = 1,
                                                  .StrokeColor = {110, 128, 139, 255},
                                                  .FillColor = {110, 128, 139, 90}},
                                        .InnerSeries = Make<MACDSeries>({.InnerSeries = closes})}),
                 Make<MACDLineSeries>({.Name = "MACD", .InnerSeries = closes}),
                 Make<MACDSignalSeries>({.Name = "signal", .InnerSeries = closes})}})});
  }

  // Candles given directly and candles aggregated from prices, on a time axis.
  {
    std::vector<CandleValue> candles;
    const std::vector<Time> days = Days(20);
    // Carries the last close from one candle to the next, so each candle opens where the one
    // before it closed.
    double price = 100;
    for (int i = 0; i < 20; ++i) {
      // At i = 0 the sine is 0, so open and close are both 100 and the candle has no body, only a
      // high of 101.5 and a low of 99. At i = 1 the close is about 102.89, giving a high of 104.39
      // and a low of 99.
      const double open = price, close = price + 3 * std::sin(i * 1.3);
      candles.push_back({.Timestamp = days[i],
                         .High = std::max(open, close) + 1.5,
                         .Low = std::min(open, close) - 1.0,
                         .Open = open,
                         .Close = close});
      price = close;
    }
    // Despite its name this holds one point an hour: 20 * 24 = 480 points, with a step of 3600e9,
    // an hour in nanoseconds. It starts at the first candle's time, so the aggregated candles
    // cover the same days as the direct ones.
    auto minutes = Make<ContinuousSeries>({});
    for (int i = 0; i < 20 * 24; ++i) {
      minutes->XValues.push_back(util::ToFloat64(days[0]) + i * 3600e9);
      minutes->YValues.push_back(90 + 4 * std::sin(i * 0.05));
    }
    Chart chart{
        .Width = 900,
        .Height = 380,
        .XAxis = {.Style = StyleShow()},
        .YAxis = {.Style = StyleShow(), .GridMajorStyle = kGrid},
        .Series = {
            Make<CandlestickSeries>({.Name = "direct", .CandleValues = candles}),
            Make<CandlestickSeries>(
                {.Name = "aggregated",
                 .Style = {.Show = true, .StrokeWidth = 1, .StrokeColor = {177, 13, 201, 255}},
                 .InnerSeries = minutes})}};
    out.push_back({"line-candlesticks", RendersWithLegend(std::move(chart))});
  }

  // Prices on a market-hours range: nights and the weekend take no room.
  {
    namespace D = util::Date;
    // Dates and opening times are built in this zone, so the session hours are New York hours
    // whatever zone the test machine uses.
    const absl::TimeZone ny = D::Eastern();
    std::vector<Time> times;
    std::vector<double> ys;
    for (int day = 14; day <= 19; ++day) {  // Thursday 2016-07-14 to Tuesday 2016-07-19
      const Time noon = D::Date(2016, 7, day, ny);
      // Drops the 16th and 17th, which leaves four trading days.
      if (D::IsWeekendDay(noon.Weekday())) continue;
      const Time open = D::On(util::NYSEOpen(), noon);
      // 390 minutes is the six and a half hours of a regular session. Both ends are included, so
      // each day gives 14 points and the chart 56.
      for (int m = 0; m <= 390; m += 30) {
        times.push_back(open.Add(absl::Minutes(m)));
        // The size is read after the push above, so the first value uses 1: 50 + 2 * sin(0.4),
        // about 50.78. Counting points instead of hours lets the wave run on from one day to the
        // next without a jump.
        ys.push_back(50 + 2 * std::sin((times.size()) * 0.4));
      }
    }
    // The range runs from the first day's open to the last day's close. front() and back() rely on
    // the loop having added at least one time.
    out.push_back(
        {"line-market-hours",
         Renders(Chart{.Width = 700,
                       .Height = 300,
                       .XAxis = {.Style = StyleShow(),
                                 .Range = Make<MarketHoursRange>(
                                     {.Min = times.front(), .Max = times.back()})},
                       .YAxis = {.Style = StyleShow()},
                       .Series = {Make<TimeSeries>({.XValues = times, .YValues = ys})}})});
  }

  // A hidden series next to a styled one, a caller range, a palette and a canvas style; the hidden
  // series takes no legend row and no room in the range.
  {
    // Its values lie between 400 and about 603, far above the 40 to 63 of the shown series, so the
    // y axis would change plainly if the hidden one were counted.
    auto hidden = Wave(40, 0, 100, 500);
    hidden->Name = "hidden";
    // Sets a width but not Show, which is what hides the series; the shown one below sets Show
    // itself.
    hidden->Style = {.StrokeWidth = 3};
    auto shown = Wave(40, 1);
    shown->Name = "shown";
    shown->Style = {.Show = true, .StrokeWidth = 2, .DotWidth = 3};
    // The caller's x range of -5 to 45 is wider than the data's 0 to 39, which leaves room on both
    // sides. No y range is given.
    Chart chart{
        .ColorPalette = AlternateColorPalette,
        .Width = 480,
        .Height = 280,
        .Background = {.Padding = {.Top = 30, .Left = 30, .Right = 30, .Bottom = 30},
                       .FillColor = {250, 245, 235, 255}},
        .Canvas = {.FillColor = {240, 240, 255, 255}},
        .XAxis = {.Style = StyleShow(), .Range = Make<ContinuousRange>({.Min = -5, .Max = 45})},
        .YAxis = {.Style = StyleShow()},
        .Series = {hidden, shown}};
    out.push_back({"line-hidden-styled", RendersWithLegend(std::move(chart))});
  }

  // One point only: the x range is zero, the render ends in a range error after the background.
  out.push_back(
      {"line-range-error",
       Renders(Chart{.Width = 200,
                     .Height = 100,
                     .Series = {Make<ContinuousSeries>({.XValues = {1}, .YValues = {2}})}})});
  return out;
}

// Bar values are 2 plus a remainder from 0 to 10, so they lie between 2 and 12 in a scattered
// order: 2, 9, 5, 12 for the first four. The pattern repeats after 11 bars. Every third label,
// starting with the first, is long, which mixes label widths within one chart.
inline Values Bars(int n) {
  Values out;
  for (int i = 0; i < n; ++i) {
    out.push_back({.Label = "Item " + std::to_string(i) + (i % 3 == 0 ? " with a long label" : ""),
                   .Value = 2.0 + (i * 7) % 11});
  }
  return out;
}

inline std::vector<GoldenChart> BarCharts() {
  std::vector<GoldenChart> out;
  out.push_back({"bar-minimal", Renders(BarChart{.Bars = Bars(4)})});
  {
    Values bars = Bars(6);
    // Gives one bar its own look among bars left at the default style. The index needs at least
    // three bars.
    bars[2].Style = {
        .StrokeWidth = 2, .StrokeColor = {0, 0, 0, 255}, .FillColor = {255, 0, 0, 255}};
    out.push_back({"bar-axes-title",
                   Renders(BarChart{.Title = "A bar chart title long enough to wrap at words",
                                    .TitleStyle = StyleShow(),
                                    .Width = 600,
                                    .Height = 360,
                                    .BarWidth = 40,
                                    .XAxis = {.Show = true, .StrokeWidth = 1},
                                    .YAxis = {.Style = {.Show = true, .StrokeWidth = 1}},
                                    .BarSpacing = 30,
                                    .Bars = bars})});
  }
  // Forty bars in a width of 500 crowd the chart. The ticks at 0, 6 and 12 suit the values from
  // Bars, whose largest is 12. In a BarChart XAxis is a style itself, while YAxis holds its style
  // in a Style field.
  out.push_back(
      {"bar-many-ticks", Renders(BarChart{.ColorPalette = DefaultColorPalette,
                                          .Width = 500,
                                          .Height = 300,
                                          .DPI = 72,
                                          .XAxis = {.Show = true, .StrokeWidth = 1},
                                          .YAxis = {.Style = {.Show = true, .StrokeWidth = 1},
                                                    .Ticks = {{.Value = 0, .Label = "zero"},
                                                              {.Value = 6, .Label = "six"},
                                                              {.Value = 12, .Label = "twelve"}}},
                                          .Bars = Bars(40)})});
  return out;
}

inline std::vector<GoldenChart> PieCharts() {
  std::vector<GoldenChart> out;
  out.push_back({"pie-minimal", Renders(PieChart{.Values = {{.Label = "a", .Value = 3},
                                                            {.Label = "b", .Value = 1}}})});
  // The only value is the whole total, so the slice is a full circle and has no neighbour.
  out.push_back({"pie-single", Renders(PieChart{.Width = 300,
                                                .Height = 300,
                                                .Values = {{.Label = "everything", .Value = 1}}})});
  {
    Values slices;
    // The 0.5 keeps every slice above zero even when the remainder is 0, as for slices 0 and 7.
    // The sizes run 0.5, 5.5, 3.5, 1.5, 6.5 and so on, which puts thin slices beside wide ones.
    for (int i = 0; i < 9; ++i)
      slices.push_back({.Label = "Slice " + std::to_string(i), .Value = 0.5 + (i * 5) % 7});
    // Slice 4 is the largest at 6.5. It gets white text on a near-black fill, so its label colour
    // has to come from the slice's own style.
    slices[4].Style = {.FillColor = {20, 20, 20, 255}, .FontColor = {255, 255, 255, 255}};
    out.push_back(
        {"pie-styled-title", Renders(PieChart{.Title = "A pie chart",
                                              .TitleStyle = StyleShow(),
                                              .Width = 420,
                                              .Height = 480,
                                              .Background = {.Padding = {.Top = 40, .Left = 10}},
                                              .Canvas = {.FillColor = {245, 245, 245, 255}},
                                              .SliceStyle = {.StrokeWidth = 2},
                                              .Values = slices})});
  }
  return out;
}

}  // namespace golden

// Every edge-case chart.
inline std::vector<GoldenChart> GoldenCharts() {
  std::vector<GoldenChart> out = golden::LineCharts();
  // Both functions need the same signature, since the braced list is deduced as one function
  // pointer type. Charts come out in a fixed order: line, bar, pie.
  for (auto* group : {golden::BarCharts, golden::PieCharts}) {
    // The vector returned by group() lives until the loop ends and is then dropped, so its
    // elements can be moved out.
    for (auto& c : group())
      out.push_back(std::move(c));
  }
  return out;
}

}  // namespace tickmark::testing_util
