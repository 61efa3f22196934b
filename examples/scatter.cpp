// A scatter plot with a third and fourth measure: made-up cars, fuel economy against weight, each
// marker sized by engine power and coloured by model year, with a colour bar.

#include <cmath>
#include <vector>

#include "example_output.hpp"
#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

// Invents 160 cars as parallel vectors, in which one index is one car, and hands them to a single
// scatter series as position, marker size and marker colour. The colour bar is then appended to
// explain the year colours.
int main(int argc, char** argv) {
  examples::Lcg rng(31);
  std::vector<double> weight, mpg, power, year;
  for (int i = 0; i < 160; ++i) {
    // Each car takes four draws, for weight, year, power and economy in that order; reordering
    // them changes the picture even with the same seed.
    const double w = 1800 + 2600 * rng.Next();
    // The floor gives whole years, 1970 to 1982 for draws from 0 up to but not including 1.
    const double y = 1970 + std::floor(13 * rng.Next());
    weight.push_back(w);
    year.push_back(y);
    power.push_back(40 + 0.045 * w + 60 * rng.Next());
    // Heavier cars do worse and newer ones better: 3000 lb in 1976 with a middle draw of 0.5 gives
    // 60 - 28.5 + 3.3 + 0 = 34.8.
    mpg.push_back(60 - 0.0095 * w + 0.55 * (y - 1970) + 5 * (rng.Next() - 0.5));
  }
  tickmark::Chart chart{
      .Title = "Fuel economy by weight",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 720,
      .Height = 440,
      .Background = {.Padding = {.Top = 40, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Name = "Weight (lb)",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .TickOptions = {.Round = true}},
      .YAxis = {.Name = "Miles per gallon",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow(),
                .TickOptions = {.Round = true}},
      .Series = {tickmark::Make<tickmark::ScatterSeries>(
          {.Name = "Cars",
           .Style = {.Show = true, .StrokeWidth = 0.75, .StrokeColor = {255, 255, 255, 255}},
           .XValues = weight,
           .YValues = mpg,
           .SizeValues = power,
           .SizeScale = {.MinSize = 5, .MaxSize = 22},
           .ColorValues = year,
           .ColorScale = {.Map = tickmark::Plasma()},
           .Opacity = 0.85})},
  };
  chart.Elements.push_back(tickmark::ColorBar(
      {.Name = "Model year", .ValueFormatter = [](const tickmark::FormatValue& v) {
         return tickmark::FloatValueFormatterWithFormat(v, "%.0f");
       }}));
  return examples::WriteChart(argc, argv, "scatter", chart);
}
