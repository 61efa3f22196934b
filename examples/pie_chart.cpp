// Browser share: labelled slices, clockwise from 3 o'clock, under a title.

#include "tickmark/chart/pie_chart.hpp"
#include "example_output.hpp"
#include "tickmark/backend/colors.hpp"

int main(int argc, char** argv) {
  const tickmark::PieChart chart{
      .Title = "Desktop browser share",
      .TitleStyle = tickmark::StyleShow(),
      // Taller than wide, so the disc sits below the title.
      .Width = 640,
      .Height = 700,
      .SliceStyle = {.StrokeWidth = 3},
      // The thin slices first: near 3 o'clock their labels stack vertically instead of colliding.
      .Values = {{.Label = "Firefox", .Value = 4.8},
                 {.Label = "Edge", .Value = 5.2},
                 {.Label = "Other", .Value = 6.7},
                 {.Label = "Safari", .Value = 18.6},
                 // White text reads better on the dark slice.
                 {.Style = {.FontColor = tickmark::ColorWhite}, .Label = "Chrome", .Value = 64.7}},
  };
  return examples::WriteChart(argc, argv, "pie_chart", chart);
}
