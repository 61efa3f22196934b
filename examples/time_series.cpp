// A year of daily closing prices (a deterministic random walk) against dates, with a filled area.

#include <cstdint>

#include "example_output.hpp"
#include "tickmark/tickmark.hpp"

// Generates one price per weekday from a fixed seed, keeps dates and prices in two parallel
// vectors, and writes them as a single filled time series. Both vectors grow together in the loop,
// so equal indexes belong to the same day, and repeated runs produce the same data.
int main(int argc, char** argv) {
  const auto utc = absl::UTCTimeZone();
  const tickmark::Time start = tickmark::Time::Date(2023, 1, 2, 16, 0, 0, 0, utc);
  std::vector<tickmark::Time> days;
  std::vector<double> closes;
  std::uint32_t seed = 12345;
  double price = 100;
  for (int d = 0; d < 365; ++d) {
    const tickmark::Time day = start.AddDate(0, 0, d);
    // Skipping comes before the generator advances, so weekends use up no draw and leave the price
    // alone; 365 days give 261 points.
    if (day.Weekday() == absl::Weekday::saturday || day.Weekday() == absl::Weekday::sunday)
      continue;
    seed = seed * 1664525u + 1013904223u;  // a fixed linear congruential walk
    // Dropping the low 8 bits, the least random ones in such a generator, leaves 24, and dividing
    // by 2^24 gives a draw from 0 up to but not including 1. A draw of 0.5 multiplies the price by
    // 1.00045, taking 100 to 100.045. The factor stays between about 0.985 and 1.015, so the price
    // remains positive.
    price *= 1 + ((seed >> 8) / 16777216.0 - 0.485) * 0.03;
    days.push_back(day);
    closes.push_back(price);
  }
  const tickmark::Style grid{.Show = true, .StrokeWidth = 1, .StrokeColor = {225, 225, 225, 255}};
  const tickmark::Chart chart{
      .Title = "ACME Corp. closing price, 2023",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 1024,
      .Height = 420,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Style = tickmark::StyleShow(), .GridMajorStyle = grid, .GridMinorStyle = grid},
      .YAxis = {.Name = "USD",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .ValueFormatter =
                    [](const tickmark::FormatValue& v) {
                      return tickmark::FloatValueFormatterWithFormat(v, "$%.0f");
                    },
                .GridMajorStyle = grid},
      .Series = {tickmark::Make<tickmark::TimeSeries>({.Name = "Close",
                                                       .Style = {.Show = true,
                                                                 .StrokeWidth = 2,
                                                                 .StrokeColor = {0, 116, 217, 255},
                                                                 .FillColor = {0, 116, 217, 40}},
                                                       .XValues = days,
                                                       .YValues = closes})},
  };
  return examples::WriteChart(argc, argv, "time_series", chart);
}
