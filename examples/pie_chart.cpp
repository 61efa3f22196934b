// Share of browser usage: labelled slices, clockwise from 3 o'clock.

#include "tickmark/pie_chart.hpp"
#include "example_output.hpp"
#include "tickmark/colors.hpp"

int main(int argc, char** argv) {
  const tickmark::PieChart chart{
      .Title = "Browser share",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 640,
      .Height = 640,
      .Canvas = {.FillColor = tickmark::ColorLightGray},
      .Values = {{.Label = "Blue", .Value = 10},
                 {.Label = "Green", .Value = 9},
                 {.Label = "Gray", .Value = 8},
                 {.Label = "Orange", .Value = 7},
                 {.Label = "HEANG", .Value = 6},
                 {.Label = "??", .Value = 5},
                 {.Label = "!!", .Value = 2}},
  };
  return examples::WriteChart(argc, argv, "pie_chart", chart);
}
