// Calendar ticks on a market-hours axis: two weeks of 5-minute prices around the 2016-07-04
// holiday, with the range's default ticks and with TickOptions.Calendar (a tick at each session
// open, never on the weekend or the holiday).

#include "example_market_prices.hpp"
#include "example_output.hpp"
#include "tickmark/tickmark.hpp"

namespace {

tickmark::Chart MarketChart(const tickmark::TickOptions& options, const char* title) {
  const examples::MarketPrices data = examples::TwoWeeksOfFiveMinutePrices();
  const tickmark::Style grid{.Show = true, .StrokeWidth = 1, .StrokeColor = {225, 225, 225, 255}};
  return tickmark::Chart{
      .Title = title,
      .TitleStyle = tickmark::StyleShow(),
      .Width = 1024,
      .Height = 360,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Style = tickmark::StyleShow(),
                .Range = tickmark::Make<tickmark::MarketHoursRange>({}),
                .GridMajorStyle = grid,
                .TickOptions = options},
      .YAxis = {.Style = tickmark::StyleShow(), .GridMajorStyle = grid, .TickOptions = options},
      .Series = {tickmark::Make<tickmark::TimeSeries>(
          {.Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = {0, 116, 217, 255}},
           .XValues = data.Times,
           .YValues = data.Prices})},
  };
}

}  // namespace

int main(int argc, char** argv) {
  int status = examples::WriteChart(argc, argv, "market_calendar_ticks_default",
                                    MarketChart({}, "Market hours, default ticks"));
  status |= examples::WriteChart(
      argc, argv, "market_calendar_ticks",
      MarketChart({.Round = true, .Calendar = true},
                  "Market hours, calendar ticks at session opens, round prices"));
  return status;
}
