// Six months of daily closing prices (a deterministic random walk) with their 20-day simple
// moving average, 12-day exponential moving average, Bollinger bands and a legend.

#include <memory>
#include <string>
#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/axis/tick.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/ema_series.hpp"
#include "tickmark/series/sma_series.hpp"
#include "tickmark/series/time_series.hpp"

// Walks a price from a fixed seed, one step per weekday, and wraps the dates and closes in a
// single time series. The Bollinger, SMA and EMA series each take that series as InnerSeries, so
// they are computed from the same closes that the chart draws. The legend comes last because it is
// made from the finished chart, and the result of WriteChart is the exit status.
int main(int argc, char** argv) {
  const auto utc = absl::UTCTimeZone();
  const tickmark::Time start = tickmark::Time::Date(2024, 1, 2, 16, 0, 0, 0, utc);
  std::vector<tickmark::Time> days;
  std::vector<double> closes;
  examples::Lcg walk(20240102);
  double price = 180;
  // 182 days are 26 whole weeks, from Tuesday 2 January to Monday 1 July, so 130 weekdays remain.
  // Public holidays are not left out.
  for (int d = 0; d < 182; ++d) {
    const tickmark::Time day = start.AddDate(0, 0, d);
    // Skipped before the draw below, so a weekend uses up no random number and the price moves
    // only between kept days.
    if (day.Weekday() == absl::Weekday::saturday || day.Weekday() == absl::Weekday::sunday)
      continue;
    // A draw of 0.49 leaves the price alone and a higher one raises it: 0.69 gives a factor of
    // 1.007, taking 180 to 181.26.
    price *= 1 + (walk.Next() - 0.49) * 0.035;
    days.push_back(day);
    closes.push_back(price);
  }

  const auto prices = tickmark::Make<tickmark::TimeSeries>(
      {.Name = "Close",
       .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = {0, 116, 217, 255}},
       .XValues = days,
       .YValues = closes});
  // The 2 in the name is only text, as no band width is passed here. Period matches the SMA's, so
  // keep the two equal if either changes.
  const auto bands =
      tickmark::Make<tickmark::BollingerBandsSeries>({.Name = "Bollinger bands (20, 2)",
                                                      .Style = {.Show = true,
                                                                .StrokeWidth = 1,
                                                                .StrokeColor = {120, 120, 120, 140},
                                                                .FillColor = {120, 120, 120, 40}},
                                                      .Period = 20,
                                                      .InnerSeries = prices});
  const auto sma = tickmark::Make<tickmark::SMASeries>(
      {.Name = "SMA (20)",
       .Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = {255, 133, 27, 255}},
       .Period = 20,
       .InnerSeries = prices});
  // No Period is passed, so the 12 in the name relies on the series' default.
  const auto ema = tickmark::Make<tickmark::EMASeries>({.Name = "EMA (12)",
                                                        .Style = {.Show = true,
                                                                  .StrokeWidth = 2,
                                                                  .StrokeColor = {46, 204, 64, 255},
                                                                  .StrokeDashArray = {6, 3}},
                                                        .InnerSeries = prices});

  // Round price ticks every $5 around the data (the bands reach from about $164 to $191).
  std::vector<tickmark::Tick> priceTicks;
  // Eight fixed ticks, 160 to 195 inclusive. They do not follow the data, so another seed, start
  // price or step size needs new bounds.
  for (int usd = 160; usd <= 195; usd += 5) {
    // Appended rather than "$" + ...: GCC 12 warns wrongly (-Wrestrict) about that operator+.
    std::string label = "$";
    label += std::to_string(usd);
    priceTicks.push_back({static_cast<double>(usd), label});
  }

  const tickmark::Style grid{.Show = true, .StrokeWidth = 1, .StrokeColor = {230, 230, 230, 255}};
  tickmark::Chart chart{
      .Title = "ACME Corp. with moving averages, first half of 2024",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 1024,
      .Height = 480,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Style = tickmark::StyleShow(), .GridMajorStyle = grid, .GridMinorStyle = grid},
      .YAxis = {.Name = "USD",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .Ticks = priceTicks,
                .GridMajorStyle = grid},
      // The bands first, so that the lines are drawn over the ribbon.
      .Series = {bands, prices, sma, ema},
  };
  chart.Elements.push_back(tickmark::Legend(chart, {.FontSize = 9}));
  return examples::WriteChart(argc, argv, "moving_averages", chart);
}
