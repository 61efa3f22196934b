// Revenue by region: labels wrapped under the bars and a value axis on the right that starts at 0.

#include "tickmark/bar_chart.hpp"
#include "example_output.hpp"
#include "tickmark/continuous_range.hpp"

int main(int argc, char** argv) {
  const tickmark::Style axis{.Show = true, .StrokeWidth = 1};
  const tickmark::BarChart chart{
      .Title = "Revenue by region, third quarter (millions)",
      .TitleStyle = tickmark::StyleShow(),
      .Height = 480,
      .BarWidth = 70,
      .XAxis = axis,
      .YAxis = {.Style = axis,
                .ValueFormatter =
                    [](const tickmark::FormatValue& v) {
                      return tickmark::FloatValueFormatterWithFormat(v, "%.0f");
                    },
                // Bars measured from 0, with room above the tallest for the title.
                .Range = tickmark::Make<tickmark::ContinuousRange>({.Min = 0, .Max = 60})},
      .BarSpacing = 45,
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
