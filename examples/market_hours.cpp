// Two weeks of 5-minute prices on a market-hours axis: the nights, the weekends and the
// Independence Day holiday of 2016-07-04 take no room, so the sessions run on without gaps.

#include <cstdint>
#include <vector>

#include "example_output.hpp"
#include "tickmark/tickmark.hpp"

int main(int argc, char** argv) {
  namespace D = tickmark::util::Date;
  const absl::TimeZone ny = D::Eastern();
  std::vector<tickmark::Time> times;
  std::vector<double> prices;
  std::uint32_t seed = 20160627;
  double price = 95;
  for (int day = 27; day <= 27 + 11; ++day) {  // Monday 2016-06-27 to Friday 2016-07-08
    const tickmark::Time noon = D::Date(2016, 6, day, ny);
    if (D::IsWeekendDay(noon.Weekday()) || D::IsNYSEHoliday(noon)) continue;
    const tickmark::Time open = D::On(tickmark::util::NYSEOpen(), noon);
    for (int minute = 0; minute <= 390; minute += 5) {  // 09:30 to 16:00
      seed = seed * 1664525u + 1013904223u;             // a fixed linear congruential walk
      price += ((seed >> 8) / 16777216.0 - 0.497) * 0.35;
      times.push_back(open.Add(absl::Minutes(minute)));
      prices.push_back(price);
    }
  }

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
           .XValues = times,
           .YValues = prices})},
  };
  return examples::WriteChart(argc, argv, "market_hours", chart);
}
