// Two measurements of different scales: temperature on the primary (right) axis, rainfall on the
// secondary (left) axis.

#include <cmath>
#include <string>
#include <vector>

#include "example_output.hpp"
#include "tickmark/tickmark.hpp"

// Computes twelve made-up monthly values for each measurement, places labelled ticks by hand on
// all three axes, and hands the finished chart to the shared writer. Both series use the same x
// values, 1 to 12, and the month ticks have to sit on those numbers. Colour ties each line to its
// axis: the name, tick labels and stroke of a measurement share one constant.
int main(int argc, char** argv) {
  std::vector<double> months, temperature, rainfall;
  for (int m = 0; m < 12; ++m) {
    months.push_back(m + 1);
    // A yearly sine that is highest near m = 6.2: July (m = 6) gives about 19.9 degrees and
    // January about 2.1, inside the 0 to 25 ticks.
    temperature.push_back(11 + 9 * std::sin((m - 3.2) * 3.14159265 / 6));
    // The remainder term adds a repeatable unevenness of 0 to 32 mm. March (m = 2) has 14 % 5 = 4,
    // so 60 + 24.7 + 32 is about 116.7, the wettest month and still below the top tick of 150.
    rainfall.push_back(60 + 35 * std::cos((m - 0.5) * 3.14159265 / 6) + 8 * ((m * 7) % 5));
  }
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Labels are indexed from 0 but positions start at 1, matching the x values above: "Jan" sits at
  // 1.0.
  std::vector<tickmark::Tick> monthTicks;
  for (int m = 0; m < 12; ++m)
    monthTicks.push_back({m + 1.0, kMonths[m]});

  std::vector<tickmark::Tick> celsius, millimetres;
  for (int c = 0; c <= 25; c += 5)
    celsius.push_back({double(c), std::to_string(c) + "°"});
  for (int mm = 0; mm <= 150; mm += 25)
    millimetres.push_back({double(mm), std::to_string(mm)});

  const tickmark::Color red{217, 0, 116, 255};
  // The rainfall fill repeats these three components with alpha 50, so a change of blue has to be
  // made there too.
  const tickmark::Color blue{0, 116, 217, 255};
  const tickmark::Chart chart{
      .Title = "Monthly climate",
      .TitleStyle = tickmark::StyleShow(),
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Style = tickmark::StyleShow(), .Ticks = monthTicks},
      .YAxis = {.Name = "Temperature (°C)",
                .NameStyle = {.Show = true, .FontColor = red},
                .Style = tickmark::StyleShow(),
                .TickStyle = {.FontColor = red},
                .Ticks = celsius},
      .YAxisSecondary = {.Name = "Rainfall (mm)",
                         .NameStyle = {.Show = true, .FontColor = blue},
                         .Style = tickmark::StyleShow(),
                         .TickStyle = {.FontColor = blue},
                         .Ticks = millimetres},
      .Series = {tickmark::Make<tickmark::ContinuousSeries>(
                     {.Name = "Rainfall",
                      .Style = {.Show = true,
                                .StrokeWidth = 2,
                                .StrokeColor = blue,
                                .FillColor = {0, 116, 217, 50}},
                      .YAxis = tickmark::YAxisSecondary,
                      .XValues = months,
                      .YValues = rainfall}),
                 tickmark::Make<tickmark::ContinuousSeries>({.Name = "Temperature",
                                                             .Style = {.Show = true,
                                                                       .StrokeWidth = 3,
                                                                       .StrokeColor = red,
                                                                       .DotColor = red,
                                                                       .DotWidth = 4},
                                                             .XValues = months,
                                                             .YValues = temperature})},
  };
  return examples::WriteChart(argc, argv, "dual_axis", chart);
}
