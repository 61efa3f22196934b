// Revenue by region: labels wrapped under the bars and a value axis on the right that starts at 0.

#include <vector>

#include "absl/strings/str_format.h"
#include "example_output.hpp"
#include "tickmark/chart/bar_chart.hpp"

namespace {

// Ticks from first to last in steps of step, labelled as whole numbers.
std::vector<tickmark::Tick> Ticks(int first, int last, int step) {
  std::vector<tickmark::Tick> out;
  for (int v = first; v <= last; v += step) {
    out.push_back({.Value = static_cast<double>(v), .Label = absl::StrFormat("%d", v)});
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const tickmark::Style axis{.Show = true, .StrokeWidth = 1};
  const tickmark::BarChart chart{
      .Title = "Revenue by region, third quarter (millions)",
      .TitleStyle = tickmark::StyleShow(),
      .Height = 480,
      .BarWidth = 70,
      .XAxis = axis,
      // Round ticks every 10 millions; they also give the range, so bars are measured from 0.
      .YAxis = {.Style = axis, .Ticks = Ticks(0, 60, 10)},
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
