// The MACD indicator over 120 trading days of closing prices (a deterministic random walk): the
// MACD line, its signal line and the MACD histogram.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "absl/strings/str_format.h"
#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/series/macd_series.hpp"
#include "tickmark/tickmark.hpp"

// Generates closing prices, derives three indicator series from them, and draws the indicators
// without the prices themselves. The line, the signal and the series inside the histogram all
// share the one `closes` object, which is filled before any of them is read. The computed line and
// signal values then set the y ticks, after which styles are assigned and the chart and its legend
// are put together.
int main(int argc, char** argv) {
  // Trading day numbers on x, so the bars sit side by side without weekend gaps.
  auto closes = tickmark::Make<tickmark::ContinuousSeries>({});
  examples::Lcg walk(9);
  double price = 50;
  for (int day = 1; day <= 120; ++day) {
    const double step = (walk.Next() - 0.5) * 0.04;
    // The drift is up 1% a day through day 39, down 1% through day 84, then up 1.2%, so the
    // indicator changes direction. On day 1 a draw of 0.75 gives a step of 0.01, taking the price
    // from 50 to 50 * 1.02 = 51.
    const double trend = 0.01 * (day < 40 ? 1 : day < 85 ? -1 : 1.2);
    price *= 1 + step + trend;
    closes->XValues.push_back(day);
    closes->YValues.push_back(price);
  }

  auto line = tickmark::Make<tickmark::MACDLineSeries>({.Name = "MACD", .InnerSeries = closes});
  auto signal =
      tickmark::Make<tickmark::MACDSignalSeries>({.Name = "Signal", .InnerSeries = closes});
  auto histogram = tickmark::Make<tickmark::HistogramSeries>(
      {.Name = "Histogram",
       .InnerSeries = tickmark::Make<tickmark::MACDSeries>({.InnerSeries = closes})});

  // Round ticks: every 10 trading days, and every whole unit the lines reach.
  double low = 0, high = 0;
  // One index reads both series, so the signal must have a value for every index of the line.
  for (int i = 0; i < line->Len(); ++i) {
    low = std::min({low, line->GetValues(i).second, signal->GetValues(i).second});
    high = std::max({high, line->GetValues(i).second, signal->GetValues(i).second});
  }
  std::vector<tickmark::Tick> xticks, yticks;
  for (int day = 0; day <= 120; day += 10)
    xticks.push_back({static_cast<double>(day), std::to_string(day)});
  // Rounds outward: a low of -1.3 and a high of 2.4 would give ticks from -2.0 to 3.0.
  // Whole-number steps are exact in a double, so the last tick is not lost to rounding.
  for (double v = std::floor(low); v <= std::ceil(high); v += 1)
    yticks.push_back({v, absl::StrFormat("%.1f", v)});

  const tickmark::Color blue{0, 116, 217, 255};
  const tickmark::Color orange{217, 101, 0, 255};
  line->Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = blue};
  signal->Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = orange};
  histogram->Style = {.Show = true,
                      .StrokeWidth = 1,
                      .StrokeColor = {110, 128, 139, 255},
                      .FillColor = {110, 128, 139, 90}};
  tickmark::GridLine zero;
  zero.Style = {.Show = true, .StrokeWidth = 1, .StrokeColor = {150, 150, 150, 255}};
  const tickmark::Style grid{.Show = true, .StrokeWidth = 1, .StrokeColor = {230, 230, 230, 255}};
  // The histogram is listed first so that the two lines are drawn over its bars.
  tickmark::Chart chart{
      .Title = "MACD (12, 26, 9)",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 1024,
      .Height = 400,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Name = "Trading day",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .Ticks = xticks},
      .YAxis = {.Style = tickmark::StyleShow(),
                .Zero = zero,
                .Ticks = yticks,
                .GridMajorStyle = grid},
      .Series = {histogram, line, signal},
  };
  chart.Elements.push_back(tickmark::Legend(chart, {.FontSize = 9}));
  return examples::WriteChart(argc, argv, "macd", chart);
}
