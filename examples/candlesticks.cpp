// Six weeks of daily candles (a deterministic random walk) with the day's volume as a histogram
// beneath the prices.

#include <algorithm>
#include <cmath>
#include <vector>

#include "absl/strings/str_format.h"
#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/tickmark.hpp"

int main(int argc, char** argv) {
  namespace D = tickmark::util::Date;
  examples::Lcg walk(20170301);
  std::vector<tickmark::CandleValue> candles;
  // Volume for every calendar day (0 when the exchange is closed), so that the bars are one day
  // wide and weekends leave gaps.
  auto volume = tickmark::Make<tickmark::ContinuousSeries>({});
  double price = 142;
  tickmark::Time day = D::Date(2017, 3, 1, D::Eastern());
  for (int d = 0; d < 44; ++d, day = D::NextDay(day)) {
    const bool open = !D::IsWeekendDay(day.Weekday()) && !D::IsNYSEHoliday(day);
    double shares = 0;
    if (open) {
      const double first = price * (1 + (walk.Next() - 0.5) * 0.01);
      const double last = first * (1 + (walk.Next() - 0.48) * 0.04);
      const double high = std::max(first, last) * (1 + walk.Next() * 0.012);
      const double low = std::min(first, last) * (1 - walk.Next() * 0.012);
      candles.push_back({.Timestamp = day, .High = high, .Low = low, .Open = first, .Close = last});
      shares = 2e6 + walk.Next() * 3e6 + std::abs(last - first) * 1e6;
      price = last;
    }
    volume->XValues.push_back(tickmark::util::ToFloat64(day));
    volume->YValues.push_back(shares);
  }
  const double maxVolume = *std::max_element(volume->YValues.begin(), volume->YValues.end());
  double low = candles.front().Low, high = candles.front().High;
  for (const auto& c : candles) {
    low = std::min(low, c.Low);
    high = std::max(high, c.High);
  }
  // Room below the prices for the volume bars, and half a day either side of the candles.
  const double bottom = 5 * std::floor((low - (high - low) * 0.45) / 5);
  const double top = 5 * std::ceil(high / 5);
  std::vector<tickmark::Tick> priceTicks;
  for (double v = bottom; v <= top; v += 5)
    priceTicks.push_back({v, absl::StrFormat("$%.0f", v)});
  auto days =
      tickmark::Make<tickmark::ContinuousRange>({.Min = volume->XValues.front() - 0.5 * 86400e9,
                                                 .Max = volume->XValues.back() + 0.5 * 86400e9});

  const tickmark::Style grid{.Show = true, .StrokeWidth = 1, .StrokeColor = {230, 230, 230, 255}};
  const tickmark::Chart chart{
      .Title = "ACME Corp., March and April 2017",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 1024,
      .Height = 480,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Style = tickmark::StyleShow(),
                .ValueFormatter =
                    [](const tickmark::FormatValue& v) {
                      return tickmark::TimeValueFormatterWithFormat(v, "%b %d");
                    },
                .Range = days},
      .YAxis = {.Name = "USD",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .Ticks = priceTicks,
                .GridMajorStyle = grid},
      // The volume axis is hidden; its range puts the tallest bar at a third of the height.
      .YAxisSecondary = {.Range = tickmark::Make<tickmark::ContinuousRange>(
                             {.Min = 0, .Max = 3 * maxVolume})},
      .Series =
          {
              tickmark::Make<tickmark::HistogramSeries>(
                  {.Name = "Volume",
                   .Style = {.Show = true,
                             .StrokeWidth = 1,
                             .StrokeColor = {110, 128, 139, 160},
                             .FillColor = {110, 128, 139, 70}},
                   .YAxis = tickmark::YAxisSecondary,
                   .InnerSeries = volume}),
              tickmark::Make<tickmark::CandlestickSeries>(
                  {.Name = "ACME",
                   .Style = {.Show = true, .StrokeWidth = 1, .StrokeColor = {80, 80, 80, 255}},
                   .CandleValues = candles}),
          },
  };
  return examples::WriteChart(argc, argv, "candlesticks", chart);
}
