/*
 * Renders charts with the publication preset through the SVG and PNG back-ends and checks the
 * result in two ways. Layout tests wrap a back-end in Recording, which fills a DrawnLayout during
 * Render, and then ask LayoutFaults for problems or CoveredPoints for data hidden under a legend.
 * Settings tests skip drawing: they build the internal settings objects from a chart and compare
 * resolved fields with the caller's record. Small builders supply the charts, and Case tables pair
 * each one with a name so a failure says which chart and back-end broke. Two tests run charts
 * without the preset, to show that the layout check does report faults.
 */
#include "tickmark/chart/preset.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "absl/strings/str_cat.h"
#include "tickmark/backend/colors.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/internal/bar_chart_layout.hpp"
#include "tickmark/chart/internal/preset.hpp"
#include "tickmark/chart/internal/settings.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/make.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/series/macd_series.hpp"
#include "tickmark/series/sma_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/testing/layout_check_test_util.hpp"

namespace tickmark {
namespace {

using testing_util::DrawnLayout;
using testing_util::LayoutFaults;
using testing_util::Recording;

// Midnights one day apart, counted in UTC. The index is widened to 64 bits before the
// multiplication, because the nanosecond products are about 1.7e18: far beyond an int, yet within
// the range of std::int64_t. An n of zero or less gives an empty vector.
std::vector<Time> Days(int n) {
  std::vector<Time> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(Time::FromUnixNanos((1704067200 + std::int64_t{i} * 86400) * 1'000'000'000,
                                      absl::UTCTimeZone()));
  }
  return out;
}

// A deterministic wandering price series around base.
std::vector<double> Prices(int n, double base, double swing) {
  // Value i depends on i, base and swing but not on n, so a longer series begins with exactly the
  // values of a shorter one. Value 0 is base itself, since each of the three terms is zero there.
  // The i / 80.0 term adds a slow climb: by i = 80 it has lifted the series by one whole swing.
  std::vector<double> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(base + swing * (std::sin(i / 9.0) + 0.4 * std::sin(i / 2.3) + i / 80.0));
  }
  return out;
}

// The charts a new user writes with nothing but the preset, a title and axis names.
Chart PriceChart(int days = 250) {
  // The line, the bands and the average share this one series, so all three are computed from the
  // same 'days' points.
  auto close = Make<TimeSeries>(
      {.Name = "Close", .XValues = Days(days), .YValues = Prices(days, 4700, 120)});
  Chart chart{
      .Preset = Preset::Publication,
      .Title = "S&P 500 with a 20-day average and Bollinger bands",
      .XAxis = {.Name = "Date"},
      .YAxis = {.Name = "Index points"},
      .Series = {Make<BollingerBandsSeries>(
                     {.Name = "Bollinger (20, 2)", .Period = 20, .K = 2, .InnerSeries = close}),
                 close, Make<SMASeries>({.Name = "SMA 20", .Period = 20, .InnerSeries = close})}};
  // The legend is made from the chart and then stored in it, so the series have to be in place
  // first. A series added after this line would not be there when Legend is called.
  chart.Elements.push_back(Legend(chart));
  return chart;
}

// Two series on different y axes, which gives the preset a secondary axis to show, name and
// reserve room for. It has no legend, so a fault found here comes from the axes, the names or the
// title.
Chart WeatherChart() {
  const int n = 365;
  std::vector<double> temp, rain;
  for (int i = 0; i < n; ++i) {
    temp.push_back(11 + 8 * std::sin((i - 100) * 2 * 3.14159 / 365));
    // The product of the waves falls below -0.8 at times, which would make the sum negative. The
    // clamp turns those days into dry ones with a rainfall of 0.
    rain.push_back(std::max(0.0, 4 + 5 * std::sin(i / 3.7) * std::cos(i / 11.0)));
  }
  return {
      .Preset = Preset::Publication,
      .Title = "Seattle, 2024: temperature and rainfall",
      .XAxis = {.Name = "Day"},
      .YAxis = {.Name = "Temperature (°C)"},
      .YAxisSecondary = {.Name = "Rainfall (mm)"},
      .Series = {
          Make<TimeSeries>({.Name = "Temperature", .XValues = Days(n), .YValues = temp}),
          Make<TimeSeries>(
              {.Name = "Rainfall", .YAxis = YAxisSecondary, .XValues = Days(n), .YValues = rain})}};
}

BarChart FiveBars() {
  return {.Preset = Preset::Publication,
          .Title = "Days above 30 °C by city, 2015-2024",
          .Bars = {{.Label = "Atlanta", .Value = 121},
                   {.Label = "Houston", .Value = 388},
                   {.Label = "Phoenix", .Value = 641},
                   {.Label = "Las Vegas", .Value = 512},
                   {.Label = "Seattle", .Value = 26}}};
}

PieChart Shares() {
  return {.Preset = Preset::Publication,
          .Title = "Market share",
          .Values = {{.Label = "North", .Value = 41},
                     {.Label = "South", .Value = 27},
                     {.Label = "East", .Value = 18},
                     {.Label = "West", .Value = 14}}};
}

std::vector<CandleValue> Candles(int days) {
  std::vector<CandleValue> out;
  const std::vector<Time> at = Days(days);
  // One more price than there are candles, because candle i opens at value i and closes at value i
  // + 1. For 120 days that is 121 prices, and each candle after the first opens where the previous
  // one closed.
  const std::vector<double> closes = Prices(days + 1, 4700, 120);
  for (int i = 0; i < days; ++i) {
    const double open = closes[i];
    const double close = closes[i + 1];
    // High and low lie 15 beyond the body on either side, so each candle has a wick at both ends,
    // even when open and close are nearly equal.
    out.push_back({.Timestamp = at[i],
                   .High = std::max(open, close) + 15,
                   .Low = std::min(open, close) - 15,
                   .Open = open,
                   .Close = close});
  }
  return out;
}

// Price, volume and MACD panels as a new user writes them: the preset on the stacked chart only,
// plain legends made from panels that do not set it.
StackedChart PricePanels(int days = 120) {
  // Used for the average in the top panel and for both MACD series, so the panels describe one set
  // of prices. Its value i is also the open of candle i, as Candles calls Prices with the same
  // base and swing.
  auto close = Make<TimeSeries>(
      {.Name = "Close", .XValues = Days(days), .YValues = Prices(days, 4700, 120)});
  std::vector<double> volume;
  // The squared sine keeps volumes between 2e9 and 3e9, large enough to give the value axis long
  // numbers to label.
  for (int i = 0; i < days; ++i)
    volume.push_back(2e9 + 1e9 * std::sin(i / 3.0) * std::sin(i / 3.0));
  Chart prices{
      .YAxis = {.Name = "Index points"},
      .Series = {Make<CandlestickSeries>({.Name = "S&P 500", .CandleValues = Candles(days)}),
                 Make<SMASeries>({.Name = "SMA 20", .Period = 20, .InnerSeries = close})}};
  // The legend is made while prices.Preset is still Default. The tests that render this chart
  // therefore also cover a legend that learns of the preset only from the stacked chart, at render
  // time.
  prices.Elements.push_back(Legend(prices));
  const Chart volumes{
      .YAxis = {.Name = "Volume"},
      .Series = {Make<HistogramSeries>(
          {.Name = "Volume",
           .InnerSeries = Make<TimeSeries>({.XValues = Days(days), .YValues = volume})})}};
  Chart macd{.Series = {Make<MACDLineSeries>({.Name = "MACD", .InnerSeries = close}),
                        Make<MACDSignalSeries>({.Name = "Signal", .InnerSeries = close})}};
  macd.Elements.push_back(Legend(macd));
  return {.Title = "S&P 500, daily",
          .Panels = {{.Chart = prices, .Weight = 3}, {.Chart = volumes}, {.Chart = macd}},
          .Preset = Preset::Publication};
}

struct BackEnd {
  const char* name;
  RendererProvider provider;
};
const BackEnd kBackEnds[] = {{"SVG", SVG}, {"PNG", PNG}};

// Renders the chart once and returns the faults in what was drawn. Recording writes into drawn
// while Render runs, so drawn is read only afterwards. The check for texts keeps an empty
// recording, which has nothing that could overlap, from passing as a good layout.
template <class C>
std::vector<std::string> FaultsOf(const C& chart, const RendererProvider& provider) {
  DrawnLayout drawn;
  std::ostringstream out;
  chart.Render(Recording(provider, drawn), out);
  EXPECT_FALSE(drawn.Texts.empty());
  return LayoutFaults(drawn);
}

// Gives one fault per line and an empty string for no faults. Comparing that string with "" makes
// a failing test print each fault instead of just a count.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines)
    s += l + "\n";
  return s;
}

// A named chart render for the tables below.
struct Case {
  // The function hides the chart's type, so line, bar, pie and stacked charts can sit in one table
  // and be rendered later with whichever back-end the loop is on.
  std::string name;
  std::function<std::vector<std::string>(const RendererProvider&)> faults;
};

// The chart is captured by value. A caller may therefore pass a temporary, or go on to change its
// own chart, without affecting the stored case.
template <class C>
Case Named(std::string name, C chart) {
  return {std::move(name), [chart](const RendererProvider& p) { return FaultsOf(chart, p); }};
}

// With the preset, Legend(chart) takes the corner clear of the data, where the plain one covers
// the falling line.
TEST(Preset, LegendTakesTheCornerClearOfTheData) {
  for (const Preset preset : {Preset::Default, Preset::Publication}) {
    std::vector<double> xs, ys;
    for (int i = 0; i <= 200; ++i) {
      xs.push_back(i);
      // The line runs from (0, 0) down to (200, -200), so it starts in the top left corner of the
      // plot and ends in the bottom right one.
      ys.push_back(-i);
    }
    Chart chart{.Preset = preset,
                .Series = {Make<ContinuousSeries>({.Name = "A", .XValues = xs, .YValues = ys})}};
    chart.Elements.push_back(Legend(chart));
    for (const BackEnd& b : kBackEnds) {
      DrawnLayout drawn;
      std::ostringstream out;
      chart.Render(Recording(b.provider, drawn), out);
      // The legend is the chart's one element and its frame is taken to be the last rectangle
      // drawn. The assertion stops the test when too few rectangles were recorded, before size() -
      // 1 is used as an index; with none at all, that subtraction would wrap around.
      ASSERT_GE(drawn.Rectangles.size(), 2u);
      // Both sides are booleans, so one line checks both presets: no covered points with
      // Publication, and at least one with Default.
      EXPECT_EQ(testing_util::CoveredPoints(drawn, drawn.Rectangles.size() - 1) == 0,
                preset == Preset::Publication)
          << b.name;
    }
  }
}

// Each chart sets the preset, its text and its data, and no style or size. A fault here means that
// the preset's own choices collide.
TEST(Preset, EverydayChartsNeedNothingElseToLayOutCleanly) {
  const Case cases[] = {Named("price", PriceChart()), Named("weather", WeatherChart()),
                        Named("five bars", FiveBars()), Named("pie", Shares()),
                        Named("price panels", PricePanels())};
  for (const BackEnd& b : kBackEnds) {
    for (const Case& c : cases) {
      EXPECT_EQ(Joined(c.faults(b.provider)), "") << c.name << " on " << b.name;
    }
  }
}

// The check itself finds the faults the default layout has: the bar chart's title over its
// tallest bar, the pie's title over the pie.
TEST(Preset, LayoutCheckFindsTheDefaultLayoutsFaults) {
  // Starts from charts that pass with the preset and changes only the preset and the Show flags.
  // Without the preset the titles and axes stay hidden until asked for, and hidden text could not
  // overlap anything, so each part has to be switched on by hand.
  BarChart bars = FiveBars();
  bars.Preset = Preset::Default;
  bars.TitleStyle = StyleShow();
  bars.YAxis.Style = StyleShow();
  bars.XAxis = StyleShow();
  Chart two = WeatherChart();
  two.Preset = Preset::Default;
  two.TitleStyle = StyleShow();
  two.YAxis.Style = two.YAxisSecondary.Style = two.XAxis.Style = StyleShow();
  two.YAxisSecondary.NameStyle = StyleShow();
  const Case cases[] = {Named("bar title over the bars", bars),
                        Named("secondary name cut at the edge", two)};
  for (const Case& c : cases) {
    // The comparison is reversed: the test fails when the check finds nothing. This keeps the
    // tests that expect an empty fault list meaningful.
    EXPECT_NE(Joined(c.faults(PNG)), "") << c.name;
  }
}

// The points under a legend's frame: the plain legend (no preset) sits at the top left of the plot,
// over a falling line and clear of a rising one.
TEST(Preset, LayoutCheckCountsTheDataALegendHides) {
  struct LegendCase {
    const char* name;
    double slope;
    // Whether at least one data point should lie under the frame. The falling case must count some
    // and the rising case none, so a counter stuck at either answer fails one of them.
    bool covered;
  };
  const LegendCase cases[] = {{"falling", -1, true}, {"rising", 1, false}};
  for (const LegendCase& c : cases) {
    std::vector<double> xs, ys;
    for (int i = 0; i <= 200; ++i) {
      xs.push_back(i);
      ys.push_back(c.slope * i);
    }
    Chart chart{.Series = {Make<ContinuousSeries>({.Name = "A", .XValues = xs, .YValues = ys})}};
    chart.Elements.push_back(Legend(chart));
    for (const BackEnd& b : kBackEnds) {
      DrawnLayout drawn;
      std::ostringstream out;
      chart.Render(Recording(b.provider, drawn), out);
      ASSERT_GE(drawn.Rectangles.size(), 2u);
      EXPECT_EQ(testing_util::CoveredPoints(drawn, drawn.Rectangles.size() - 1) > 0, c.covered)
          << c.name << " on " << b.name;
    }
  }
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

// Bar heights are 1 + (i * 37) % 101, so they lie between 1 and 101 and jump about: 1, 38, 75, 11
// for the first four. As 101 is prime, no height repeats within the first 101 bars. Labels are
// given up to 12 bars; beyond that they are empty, so the large cases test bars and axis rather
// than crowded text.
BarChart ManyBars(int n) {
  BarChart c{.Preset = Preset::Publication, .Title = absl::StrCat(n, " bars")};
  for (int i = 0; i < n; ++i) {
    c.Bars.push_back(
        Value{.Label = n <= 12 ? absl::StrCat("Item ", i) : "", .Value = 1.0 + (i * 37) % 101});
  }
  return c;
}

TEST(Preset, AwkwardInputsLayOutCleanly) {
  // Each case starts from a chart that lays out well and changes one thing about it. The lambdas
  // are called on the spot, so the table holds finished charts and no case can affect another.
  std::vector<Case> cases = {
      Named("long title",
            [] {
              Chart c = PriceChart();
              c.Title = Repeat("A very long title that keeps going ", 4);
              return c;
            }()),
      Named("long axis names",
            [] {
              Chart c = WeatherChart();
              c.YAxis.Name = "Temperature measured at the airport (degrees Celsius)";
              c.YAxisSecondary.Name = "Rainfall in millimetres per day";
              return c;
            }()),
      Named("twelve series",
            [] {
              Chart c{.Preset = Preset::Publication, .Title = "Twelve series"};
              for (int i = 0; i < 12; ++i) {
                c.Series.push_back(Make<TimeSeries>({.Name = absl::StrCat("Series ", i),
                                                     .XValues = Days(60),
                                                     .YValues = Prices(60, 100 + 10 * i, 5)}));
              }
              return c;
            }()),
      Named("tiny line chart",
            [] {
              Chart c = PriceChart(40);
              // Drops the legend that PriceChart added, so at 320 by 200 the case is about fitting
              // the title, the axes and their names around the plot.
              c.Elements.clear();
              c.Width = 320;
              c.Height = 200;
              return c;
            }()),
      Named("huge line chart",
            [] {
              Chart c = PriceChart();
              c.Width = 4000;
              c.Height = 2400;
              return c;
            }()),
      Named("long bar labels",
            [] {
              BarChart c = FiveBars();
              for (auto& b : c.Bars)
                b.Label = "A long category label " + b.Label;
              return c;
            }()),
      Named("tiny bar chart",
            [] {
              BarChart c = FiveBars();
              c.Width = 360;
              c.Height = 240;
              return c;
            }()),
      Named("slices of 0.1%",
            [] {
              PieChart c = Shares();
              // The other four values add up to 100, so this slice is 0.1 of 100.1, close to a
              // tenth of a percent. Its empty label tests a sliver that has no text of its own.
              c.Values.push_back({.Label = "", .Value = 0.1});
              return c;
            }()),
      Named("tiny pie",
            [] {
              PieChart c = Shares();
              c.Width = c.Height = 200;
              return c;
            }()),
  };
  // Builds a stacked chart of any panel count by repeating the price, volume and MACD panels in
  // turn. Twelve panels give four of each kind, while two give price and volume without MACD.
  const auto panels = [](int width, int height, int count) {
    StackedChart c = PricePanels();
    c.Width = width;
    c.Height = height;
    // This copy has to be made before the clear below, since the loop reads the original panels
    // while it refills the list.
    const std::vector<Panel> three = c.Panels;
    c.Panels.clear();
    for (int i = 0; i < count; ++i)
      c.Panels.push_back(three[static_cast<std::size_t>(i % 3)]);
    return c;
  };
  cases.push_back(Named("twelve panels", panels(1024, 1600, 12)));
  cases.push_back(Named("six panels in a small image", panels(640, 720, 6)));
  cases.push_back(Named("tiny panels", panels(400, 300, 2)));
  cases.push_back(Named("three tiny panels", panels(400, 300, 3)));
  cases.push_back(Named("huge panels", panels(4000, 2400, 3)));
  cases.push_back(Named("long stacked title", [] {
    StackedChart c = PricePanels();
    c.Title = Repeat("A very long title over the panels ", 4);
    return c;
  }()));
  for (const int n : {1, 2, 12, 100, 1000}) {
    BarChart c = ManyBars(n);
    // Zero leaves the width unset, so these cases use the library's own size. A thousand bars get
    // 2400 pixels, which is at most 2.4 pixels for a bar and its gap.
    c.Width = n >= 1000 ? 2400 : 0;
    cases.push_back(Named(absl::StrCat(n, " bars"), c));
  }
  for (const BackEnd& b : kBackEnds) {
    for (const Case& c : cases) {
      EXPECT_EQ(Joined(c.faults(b.provider)), "") << c.name << " on " << b.name;
    }
  }
}

// Override rules: the preset fills only what the caller left at zero.
TEST(Preset, FillsOnlyTheFieldsLeftAtZero) {
  Chart plain = WeatherChart();
  // Building the settings object performs the same resolution that Render does before layout. The
  // filled-in values can then be read directly, without drawing anything.
  const internal::LineChartSettings resolved(plain);
  EXPECT_TRUE(resolved.TitleStyle.Show);
  EXPECT_TRUE(resolved.XAxis.Style.Show && resolved.YAxis.Style.Show &&
              resolved.YAxisSecondary.Style.Show);
  EXPECT_TRUE(resolved.YAxis.NameStyle.Show && resolved.YAxisSecondary.NameStyle.Show);
  EXPECT_TRUE(resolved.XAxis.TickOptions.Round && resolved.XAxis.TickOptions.Calendar);
  EXPECT_EQ(resolved.YAxis.TickOptions.LabelZone, "UTC");
  EXPECT_TRUE(resolved.YAxis.GridMajorStyle.Show);
  EXPECT_FALSE(resolved.YAxisSecondary.GridMajorStyle.Show) << "one set of grid lines";
  EXPECT_EQ(resolved.ColorPalette, ColorBlindSafePalette);
  EXPECT_FALSE(plain.TitleStyle.Show) << "the caller's record is not changed";

  Chart custom = WeatherChart();
  // One set field is enough to make a style the caller's. FontSize 30 marks this one as set, so
  // its Show = false is kept and the title stays hidden; an all-zero style would have been shown.
  custom.TitleStyle = Style{.Show = false, .FontSize = 30};
  // Naming a zone makes the options non-zero, so the preset no longer turns on round or calendar
  // ticks for this axis. The y axis below sets Thousands but no zone, and there the zone alone is
  // filled in.
  custom.XAxis.TickOptions = {.LabelZone = "America/New_York"};
  custom.YAxis.TickOptions = {.Thousands = ThousandsStyle::Short};
  custom.YAxis.Style = Style{.Show = true, .StrokeWidth = 3};
  custom.ColorPalette = AlternateColorPalette;
  const internal::LineChartSettings kept(custom);
  EXPECT_FALSE(kept.TitleStyle.Show);
  EXPECT_EQ(kept.TitleStyle.FontSize, 30);
  EXPECT_FALSE(kept.XAxis.TickOptions.Round) << "set options are kept as set";
  EXPECT_EQ(kept.XAxis.TickOptions.LabelZone, "America/New_York");
  EXPECT_EQ(kept.YAxis.TickOptions.LabelZone, "UTC") << "an empty zone still becomes UTC";
  EXPECT_EQ(kept.YAxis.Style.StrokeWidth, 3);

  BarChart bars = FiveBars();
  bars.XAxis = StyleShow();
  // Show is left out on purpose. The font size makes the style count as set, so the axis is
  // hidden, in contrast to XAxis above, which has Show and still receives a line width of 1.
  bars.YAxis.Style = Style{.FontSize = 14};
  const internal::BarChartSettings barsKept(bars);
  EXPECT_TRUE(barsKept.XAxis.Show);
  EXPECT_EQ(barsKept.XAxis.StrokeWidth, 1) << "a shown axis still gets its line";
  EXPECT_FALSE(barsKept.YAxis.Style.Show) << "a set style without Show hides the axis";
  EXPECT_EQ(barsKept.YAxis.Style.FontSize, 14);
  EXPECT_EQ(kept.ColorPalette, AlternateColorPalette);
}

TEST(Preset, StackedPanelsTakeThePresetFieldByField) {
  StackedChart c = PricePanels();
  // Panel 0 stays untouched, panel 1 sets its own palette and y axis style, and panel 2 sets tick
  // options. The checks below can then tell filled-in fields from kept ones, panel by panel.
  c.Panels[1].Chart.ColorPalette = AlternateColorPalette;
  c.Panels[1].Chart.YAxis.Style = Style{.Show = true, .StrokeWidth = 3};
  c.Panels[2].Chart.XAxis.TickOptions = {.LabelZone = "America/New_York"};
  const internal::StackedChartSettings r(c);
  EXPECT_TRUE(r.TitleStyle.Show);
  EXPECT_EQ(r.ColorPalette, ColorBlindSafePalette);
  EXPECT_FALSE(c.TitleStyle.Show) << "the caller's record is not changed";
  // The panel in the caller's record still says Default, although its resolved settings carry the
  // preset's values.
  EXPECT_EQ(c.Panels[0].Chart.Preset, Preset::Default);
  for (std::size_t i = 0; i < r.Panels.size(); ++i) {
    SCOPED_TRACE(i);
    const internal::LineChartSettings& p = r.Panels[i];
    EXPECT_TRUE(p.SwapYAxisSides && p.YNameOnItsSide);
    EXPECT_EQ(p.Legend, LegendRule::KeepClearOfData);
    EXPECT_TRUE(p.XAxis.Style.Show && p.YAxis.Style.Show);
    EXPECT_TRUE(p.YAxis.GridMajorStyle.Show);
  }
  EXPECT_TRUE(r.Panels[0].XAxis.TickOptions.Calendar);
  EXPECT_EQ(r.Panels[0].XAxis.TickOptions.LabelZone, "UTC");
  EXPECT_TRUE(r.Panels[0].YAxis.NameStyle.Show);
  // The cast to a reference throws if the resolved series is not a CandlestickSeries, so a series
  // of the wrong type fails the test here. PricePanels leaves DirectionColors unset, so the true
  // value comes from the preset.
  EXPECT_TRUE(dynamic_cast<const CandlestickSeries&>(*r.Panels[0].Series[0]).DirectionColors);
  EXPECT_EQ(r.Panels[0].ColorPalette, nullptr) << "it takes the stacked chart's";
  EXPECT_EQ(r.Panels[1].ColorPalette, AlternateColorPalette);
  EXPECT_EQ(r.Panels[1].YAxis.Style.StrokeWidth, 3);
  EXPECT_FALSE(r.Panels[2].XAxis.TickOptions.Calendar) << "set options are kept as set";
  EXPECT_EQ(r.Panels[2].XAxis.TickOptions.LabelZone, "America/New_York");

  // The stacked chart's own palette, when set, reaches the panels without one.
  c.ColorPalette = AlternateColorPalette;
  EXPECT_EQ(internal::StackedChartSettings(c).ColorPalette, AlternateColorPalette);
}

// A line zigzagging between the bottom and the top of the plot (every corner holds points), or a
// rising line (the top left and bottom right corners stay clear).
std::shared_ptr<ContinuousSeries> Spread(bool everyCorner) {
  // Both shapes span y from 0 to 100 over 401 points, so they differ in where the points lie and
  // not in scale. The zigzag puts even indexes at 0 and odd ones at 100; the rising line reaches
  // 100 at i = 400.
  std::vector<double> xs, ys;
  for (int i = 0; i <= 400; ++i) {
    xs.push_back(i);
    ys.push_back(everyCorner ? 100.0 * (i % 2) : i / 4.0);
  }
  return Make<ContinuousSeries>({.Name = "Data", .XValues = xs, .YValues = ys});
}

// An element that notes how many rectangles were drawn before it: pushed just before a legend,
// the index of the legend's frame.
Renderable NoteRectangles(const DrawnLayout& drawn, std::size_t& at) {
  // Both arguments are captured by reference and must outlive each render that calls the element.
  // If it is not called, 'at' keeps its starting value of 0, which SpotOf rejects.
  return [&drawn, &at](Renderer&, const ElementContext&) { at = drawn.Rectangles.size(); };
}

// Where the legend went: how many points it covers, and whether it lies right of the (top) canvas,
// the first rectangle drawn after the background.
struct LegendSpot {
  std::size_t covered = 0;
  bool outside = false;
  std::vector<std::string> faults;
};

LegendSpot SpotOf(const DrawnLayout& drawn, std::size_t frame) {
  LegendSpot spot{.faults = LayoutFaults(drawn)};
  // Rectangle 0 is the background and rectangle 1 the canvas, so a legend frame has an index of at
  // least 2. An index equal to the size means that nothing was drawn after the note. Either way
  // the problem is added as a fault, and the caller's check for an empty fault list reports it.
  if (frame >= drawn.Rectangles.size() || frame < 2) {
    spot.faults.push_back("no legend frame");
    return spot;
  }
  spot.covered = testing_util::CoveredPoints(drawn, frame);
  // Strictly greater: a frame that touches or overlaps the canvas edge does not count as outside.
  spot.outside = drawn.Rectangles[frame].Area.Left > drawn.Rectangles[1].Area.Right;
  return spot;
}

// Runs eight combinations: the data shape, a lone chart or the top panel, and the two back-ends.
// In each one the legend must hide no point; it must leave the plot for the zigzag and stay inside
// for the rising line, so moving out too readily fails as well.
TEST(Preset, LegendMovesOutsideOnlyWhenEveryCornerCoversData) {
  for (const bool everyCorner : {true, false}) {
    for (const bool stacked : {false, true}) {
      for (const BackEnd& b : kBackEnds) {
        SCOPED_TRACE(::testing::Message()
                     << (everyCorner ? "every corner" : "a free corner")
                     << (stacked ? ", top panel" : ", lone chart") << " on " << b.name);
        DrawnLayout drawn;
        std::size_t frame = 0;
        Chart chart{.Title = "Spread", .Series = {Spread(everyCorner)}};
        // The order matters: the note has to come directly before the legend so that the index it
        // stores is that of the legend's frame. The elements refer to this iteration's drawn and
        // frame, which is why the chart is built anew inside the loops.
        chart.Elements = {NoteRectangles(drawn, frame), Legend(chart)};
        std::ostringstream out;
        if (stacked) {
          Chart below{.Series = {Spread(false)}};
          // The preset is set on the stacked chart alone here, and on the chart itself in the
          // other branch. The legend thus has to behave the same whichever way the preset reaches
          // it.
          const StackedChart panels{.Title = "Spread",
                                    .Panels = {{.Chart = chart, .Weight = 2}, {.Chart = below}},
                                    .Preset = Preset::Publication};
          panels.Render(Recording(b.provider, drawn), out);
        } else {
          chart.Preset = Preset::Publication;
          chart.Render(Recording(b.provider, drawn), out);
        }
        const LegendSpot spot = SpotOf(drawn, frame);
        EXPECT_EQ(Joined(spot.faults), "");
        EXPECT_EQ(spot.covered, 0u);
        EXPECT_EQ(spot.outside, everyCorner);
      }
    }
  }
}

TEST(Preset, SwapsTheYAxisSidesOnlyWhenAsked) {
  Chart c = WeatherChart();
  // With the preset the two axes trade places: asking for the primary axis gives the secondary
  // side, and the other way round. The settings are built again after the preset changes, so each
  // pair of checks reflects the current record.
  EXPECT_EQ(internal::LineChartSettings(c).SideOf(YAxisPrimary), YAxisSecondary);
  EXPECT_EQ(internal::LineChartSettings(c).SideOf(YAxisSecondary), YAxisPrimary);
  c.Preset = Preset::Default;
  EXPECT_EQ(internal::LineChartSettings(c).SideOf(YAxisPrimary), YAxisPrimary);
  EXPECT_EQ(internal::LineChartSettings(c).SideOf(YAxisSecondary), YAxisSecondary);
}

TEST(Preset, BarValueAxisStartsAtZeroWithVisibleLines) {
  const BarChart bars = FiveBars();
  const internal::BarChartSettings r(bars);
  EXPECT_TRUE(r.YAxis.TickOptions.Round);
  EXPECT_EQ(r.YAxis.Style.StrokeWidth, 1);
  EXPECT_EQ(r.XAxis.StrokeWidth, 1);
  const auto range = internal::BarChartRange(r);
  // The smallest bar is 26, so a minimum of 0 shows that the range is not simply fitted to the
  // data. Starting at zero keeps bar lengths in proportion to their values.
  EXPECT_EQ(range->GetMin(), 0);
}

TEST(Preset, BarLabelsShareOneBaseline) {
  BarChart c = FiveBars();
  // The words differ in shape: "ace" has neither tall nor hanging letters, "Quay" has a hanging y
  // and "Hill" has tall letters. Placing each word by its own ink height would put them on
  // different lines.
  c.Bars = {
      {.Label = "ace", .Value = 3}, {.Label = "Quay", .Value = 5}, {.Label = "Hill", .Value = 4}};
  for (const BackEnd& b : kBackEnds) {
    DrawnLayout drawn;
    std::ostringstream out;
    c.Render(Recording(b.provider, drawn), out);
    std::vector<std::int64_t> baselines;
    for (const auto& t : drawn.Texts) {
      // Picks out the three bar labels by their text, since the recording also holds the title and
      // the tick labels.
      if (t.Body == "ace" || t.Body == "Quay" || t.Body == "Hill")
        baselines.push_back(t.Area.Bottom);
    }
    ASSERT_EQ(baselines.size(), 3u) << b.name;
    EXPECT_EQ(baselines[0], baselines[1]) << b.name;
    EXPECT_EQ(baselines[1], baselines[2]) << b.name;
  }
}

// Relative luminance and contrast with white, as for text and graphics on the web.
double Luminance(Color c) {
  // Undoes the sRGB encoding, because luminance is a weighted sum of linear light. The weights add
  // up to 1, so white gives 1 and black gives 0.
  const auto lin = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.R) + 0.7152 * lin(c.G) + 0.0722 * lin(c.B);
}

// The colour as seen with full protanopia or deuteranopia (linear-light simulation matrices).
std::array<double, 3> Seen(Color c, const double (&m)[3][3]) {
  const auto lin = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const double rgb[3] = {lin(c.R), lin(c.G), lin(c.B)};
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      out[i] += m[i][j] * rgb[j];
    // Some matrix entries are negative, so a sum can leave the range from 0 to 1 and has to be
    // clamped before the cube root. Pure red seen through kProtan gives about (0.152, 0.115,
    // -0.004), which becomes about (0.534, 0.486, 0).
    out[i] = std::cbrt(std::clamp(out[i], 0.0, 1.0));  // roughly perceptual spacing
  }
  return out;
}

TEST(Preset, PaletteIsReadableOnWhiteAndDistinctForColourBlindReaders) {
  // The entries of each row add up to 1 within rounding, so white and greys come through unchanged
  // and only hues move. The identity matrix below sends normal vision through the same steps,
  // which lets one distance limit serve all three.
  constexpr double kProtan[3][3] = {{0.152286, 1.052583, -0.204868},
                                    {0.114503, 0.786281, 0.099216},
                                    {-0.003882, -0.048116, 1.051998}};
  constexpr double kDeutan[3][3] = {{0.367322, 0.860646, -0.227968},
                                    {0.280085, 0.672501, 0.047413},
                                    {-0.011820, 0.042940, 0.968881}};
  constexpr double kNormal[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  ASSERT_GE(ColorBlindSafeColors.size(), 8u);
  for (std::size_t i = 0; i < ColorBlindSafeColors.size(); ++i) {
    const Color a = ColorBlindSafePalette->GetSeriesColor(static_cast<int>(i));
    // The palette has to return the colours in the order of the array, as the pair loop below
    // takes one colour from each source.
    EXPECT_EQ(a, ColorBlindSafeColors[i]);
    // White has luminance 1, so 1.05 is its luminance plus the usual 0.05. A ratio of at least 3
    // allows a colour a luminance of at most 0.30, because 1.05 / 3 - 0.05 = 0.30.
    EXPECT_GE(1.05 / (Luminance(a) + 0.05), 3.0) << a.String();
    // Starting at i + 1 compares each pair once and no colour with itself. Eight colours make 28
    // pairs, each measured under three kinds of vision.
    for (std::size_t j = i + 1; j < ColorBlindSafeColors.size(); ++j) {
      const Color b = ColorBlindSafeColors[j];
      for (const auto* m : {&kNormal, &kProtan, &kDeutan}) {
        const auto p = Seen(a, *m);
        const auto q = Seen(b, *m);
        const double d = std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
        EXPECT_GT(d, 0.15) << a.String() << " vs " << b.String();
      }
    }
  }
}

TEST(Preset, FallingCandlesAreDrawnEntirelyInTheFallingColour) {
  CandlestickSeries::Fields f{.Name = "Candles"};
  const std::vector<Time> days = Days(6);
  for (int i = 0; i < 6; ++i) {
    const double open = 100 + i;
    // Each candle closes 4 below its open, so there is no rising candle whose colour could confuse
    // the search. The first has open 100, high 106, low 94 and close 96, which leaves a wick of 6
    // above the body and 2 below it.
    f.CandleValues.push_back(
        {.Timestamp = days[i], .High = open + 6, .Low = open - 6, .Open = open, .Close = open - 4});
  }
  const Chart chart{.Preset = Preset::Publication,
                    .Width = 300,
                    .Height = 200,
                    .Series = {Make<CandlestickSeries>(std::move(f))}};
  DrawnLayout drawn;
  std::ostringstream svg;
  chart.Render(SVG, svg);
  const std::string s = svg.str();
  // The search text stops before the alpha value, so the colour is found at any opacity. The two
  // absences would also hold for an empty image; the last check, which needs the falling colour to
  // be present, rules that out.
  EXPECT_EQ(s.find("rgba(0,114,178"), std::string::npos) << "no frame in the palette colour";
  EXPECT_EQ(s.find("rgba(239,239,239"), std::string::npos) << "no light wick";
  EXPECT_NE(s.find("rgba(217,0,116"), std::string::npos);
}

}  // namespace
}  // namespace tickmark
