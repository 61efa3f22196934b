// Calendar ticks on a market-hours axis: two weeks of 5-minute prices around the 2016-07-04
// holiday, with the range's default ticks and with TickOptions.Calendar (a tick at each session
// open, never on the weekend or the holiday).

#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

namespace {

tickmark::Chart MarketChart(const tickmark::TickOptions& options, const char* title) {
  namespace D = tickmark::util::Date;
  const absl::TimeZone ny = D::Eastern();
  std::vector<tickmark::Time> times;
  std::vector<double> prices;
  examples::Lcg walk(20160627);
  double price = 95;
  for (int day = 27; day <= 27 + 11; ++day) {  // Monday 2016-06-27 to Friday 2016-07-08
    const tickmark::Time noon = D::Date(2016, 6, day, ny);
    if (D::IsWeekendDay(noon.Weekday()) || D::IsNYSEHoliday(noon)) continue;
    const tickmark::Time open = D::On(tickmark::util::NYSEOpen(), noon);
    for (int minute = 0; minute <= 390; minute += 5) {
      price += (walk.Next() - 0.497) * 0.35;
      times.push_back(open.Add(absl::Minutes(minute)));
      prices.push_back(price);
    }
  }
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
           .XValues = times,
           .YValues = prices})},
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
