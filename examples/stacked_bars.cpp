// Net cash flow by month as stacked bars: inflows stack up from zero, outflows down from zero,
// each part labelled with its value where it is tall enough.

#include "example_output.hpp"
#include "tickmark/tickmark.hpp"

int main(int argc, char** argv) {
  const tickmark::Style axis{.Show = true, .StrokeWidth = 1};
  tickmark::BarChart chart{
      .Title = "Cash flow by month (thousands)",
      .TitleStyle = tickmark::StyleShow(),
      .Height = 440,
      .BarWidth = 70,
      .XAxis = axis,
      .YAxis = {.Style = axis, .TickOptions = {.Round = true}},
      .BarSpacing = 40,
      .Categories = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug"},
      .Series = {{.Name = "Sales", .Values = {120, 135, 150, 128, 160, 172, 158, 181}},
                 {.Name = "Services", .Values = {40, 38, 52, 61, 55, 48, 66, 70}},
                 {.Name = "Salaries", .Values = {-90, -90, -95, -95, -98, -102, -102, -104}},
                 {.Name = "Suppliers", .Values = {-45, -60, -52, -70, -58, -64, -49, -75}}},
      .Stacked = true,
      .ValueLabels = {.Show = true, .FontSize = 7},
  };
  chart.Elements = {
      tickmark::Legend(chart, tickmark::LegendOptions{.Placement = tickmark::LegendTopLeft})};
  return examples::WriteChart(argc, argv, "stacked_bars", chart);
}
