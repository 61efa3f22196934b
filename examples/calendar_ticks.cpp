// Calendar ticks on a time axis: fourteen months of daily temperatures, drawn with the default
// ticks and with TickOptions.Calendar (month ticks, the year under January), labels in UTC.

#include <cmath>
#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

namespace {

// Builds one chart from a synthetic temperature series, and main calls it twice with different
// tick options. The same options go to both axes, so the temperature scale changes along with the
// dates. The generator is seeded afresh on each call, so both pictures show identical data and
// differ only in ticks and title.
tickmark::Chart WeatherChart(const tickmark::TickOptions& options, const char* title) {
  const auto utc = absl::UTCTimeZone();
  const tickmark::Time start = tickmark::Time::Date(2023, 11, 1, 12, 0, 0, 0, utc);
  std::vector<tickmark::Time> days;
  std::vector<double> temperatures;
  examples::Lcg noise(2023);
  // 425 daily steps run from 1 November 2023 to 29 December 2024, so the axis crosses two
  // Januaries' worth of labels at most once: only January 2024 falls inside.
  for (int d = 0; d < 425; ++d) {
    const tickmark::Time day = start.AddDate(0, 0, d);
    // The cosine peaks on day 200 of the year: 10 + 12 = 22 degrees there, before noise of -4 up
    // to 4.
    const double season = std::cos((day.YearDay() - 200) / 365.25 * 2 * 3.14159265358979);
    days.push_back(day);
    temperatures.push_back(10 + 12 * season + (noise.Next() - 0.5) * 8);
  }
  const tickmark::Style grid{.Show = true, .StrokeWidth = 1, .StrokeColor = {225, 225, 225, 255}};
  return tickmark::Chart{
      .Title = title,
      .TitleStyle = tickmark::StyleShow(),
      .Width = 800,
      .Height = 360,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Style = tickmark::StyleShow(), .GridMajorStyle = grid, .TickOptions = options},
      .YAxis = {.Name = "°C",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .GridMajorStyle = grid,
                .TickOptions = options},
      .Series = {tickmark::Make<tickmark::TimeSeries>(
          {.Style = {.Show = true, .StrokeWidth = 1.5, .StrokeColor = {217, 83, 25, 255}},
           .XValues = days,
           .YValues = temperatures})},
  };
}

}  // namespace

int main(int argc, char** argv) {
  int status = examples::WriteChart(argc, argv, "calendar_ticks_default",
                                    WeatherChart({}, "Daily mean temperature, default ticks"));
  // Combining with |= keeps an earlier failure, and the second chart is attempted even if the
  // first one failed.
  status |= examples::WriteChart(
      argc, argv, "calendar_ticks",
      WeatherChart(tickmark::ReadableTickOptions(),
                   "Daily mean temperature, calendar and round ticks, UTC labels"));
  return status;
}
