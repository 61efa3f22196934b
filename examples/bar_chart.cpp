// Quarterly revenue by region: wrapped labels under the bars and a value axis on the right.

#include "tickmark/bar_chart.hpp"
#include "example_output.hpp"

int main(int argc, char** argv) {
  const tickmark::Style axis{.Show = true, .StrokeWidth = 1};
  const tickmark::BarChart chart{
      .Title = "Revenue by region, third quarter (millions)",
      .TitleStyle = tickmark::StyleShow(),
      .Height = 480,
      .BarWidth = 60,
      .Background = {.Padding = {.Top = 40}},
      .XAxis = axis,
      .YAxis = {.Style = axis},
      .BarSpacing = 40,
      .Bars = {{.Label = "North America", .Value = 42.5},
               {.Label = "Latin America and the Caribbean", .Value = 17.25},
               {.Label = "Western Europe", .Value = 36},
               {.Label = "Central and Eastern Europe", .Value = 12.8},
               {.Label = "Middle East", .Value = 9.4},
               {.Label = "Africa", .Value = 6.1},
               {.Label = "South Asia", .Value = 21.7},
               {.Label = "East Asia and Pacific", .Value = 48.9}},
  };
  return examples::WriteChart(argc, argv, "bar_chart", chart);
}
