// Two weeks of 5-minute prices on a market-hours axis: the nights, the weekends and the
// Independence Day holiday of 2016-07-04 take no room, so the sessions run on without gaps.

#include "example_market_prices.hpp"
#include "example_output.hpp"
#include "tickmark/tickmark.hpp"

int main(int argc, char** argv) {
  const examples::MarketPrices data = examples::TwoWeeksOfFiveMinutePrices();
  const tickmark::Style grid{.Show = true, .StrokeWidth = 1, .StrokeColor = {225, 225, 225, 255}};
  const tickmark::Chart chart{
      .Title = "ACME Corp., 5-minute prices on market hours",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 1024,
      .Height = 420,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Name = "New York trading sessions (2016-07-04 is a holiday)",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                // Ticks at noon of each trading day, labelled by weekday and date.
                .ValueFormatter =
                    [](const tickmark::FormatValue& v) {
                      return tickmark::TimeValueFormatterWithFormat(v, "%a %b %d");
                    },
                // Zero bounds: the chart fills them from the data.
                .Range = tickmark::Make<tickmark::MarketHoursRange>({}),
                .GridMajorStyle = grid,
                .GridMinorStyle = grid},
      .YAxis = {.Name = "USD",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .ValueFormatter =
                    [](const tickmark::FormatValue& v) {
                      return tickmark::FloatValueFormatterWithFormat(v, "$%.2f");
                    },
                .GridMajorStyle = grid},
      .Series = {tickmark::Make<tickmark::TimeSeries>(
          {.Name = "ACME",
           .Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = {0, 116, 217, 255}},
           .XValues = data.Times,
           .YValues = data.Prices})},
  };
  return examples::WriteChart(argc, argv, "market_hours", chart);
}
