// Revenue by quarter and region as grouped bars, each with its range of forecasts as an error
// bar, the values over the bars and a legend of the regions.

#include <string>
#include <vector>

#include "example_output.hpp"
#include "tickmark/tickmark.hpp"

namespace {

std::vector<tickmark::Tick> Ticks() {
  std::vector<tickmark::Tick> ticks;
  for (int v = 0; v <= 70; v += 10)
    ticks.push_back({double(v), std::to_string(v)});
  return ticks;
}

}  // namespace

int main(int argc, char** argv) {
  const tickmark::Style axis{.Show = true, .StrokeWidth = 1};
  tickmark::BarChart chart{
      .Title = "Revenue by quarter and region (millions)",
      .TitleStyle = tickmark::StyleShow(),
      .Height = 440,
      .BarWidth = 150,
      .XAxis = axis,
      // Room above the bars for the legend.
      .YAxis = {.Style = axis, .Ticks = Ticks()},
      .BarSpacing = 80,
      .Categories = {"First quarter", "Second quarter", "Third quarter", "Fourth quarter"},
      .Series = {{.Name = "North", .Values = {42.5, 46.1, 39.8, 51.2}, .Errors = {3, 2.5, 4, 3.5}},
                 {.Name = "South", .Values = {17.3, 21.9, 25.4, 23.0}, .Errors = {2, 2, 3, 2.5}},
                 {.Name = "West", .Values = {36.0, 33.2, 38.7, 44.9}, .Errors = {2.5, 3, 2, 4}}},
      .ValueLabels = {.Show = true, .FontSize = 8},
  };
  chart.Elements = {
      tickmark::Legend(chart, tickmark::LegendOptions{.Placement = tickmark::LegendTopLeft})};
  return examples::WriteChart(argc, argv, "grouped_bars", chart);
}
