// Daily rainfall over two months: many bars, whose gaps and widths shrink to fit the canvas.

#include <algorithm>
#include <cmath>
#include <vector>

#include "absl/strings/str_format.h"
#include "example_output.hpp"
#include "tickmark/chart/bar_chart.hpp"

int main(int argc, char** argv) {
  tickmark::Values days;
  for (int day = 0; day < 61; ++day) {
    const double rain = 6 + 5 * std::sin(day / 4.0) + 3 * std::sin(day * 1.7);
    tickmark::Value v{.Value = std::max(0.0, rain)};
    // A label every week; the others stay empty.
    if (day % 7 == 0) v.Label = absl::StrFormat("day %d", day + 1);
    // Wet days in a darker blue.
    v.Style.FillColor =
        rain > 10 ? tickmark::Color{0, 90, 170, 255} : tickmark::Color{106, 170, 220, 255};
    v.Style.StrokeColor = v.Style.FillColor;
    v.Style.StrokeWidth = 1;
    days.push_back(v);
  }
  std::vector<tickmark::Tick> ticks;
  for (int mm = 0; mm <= 18; mm += 3)
    ticks.push_back({static_cast<double>(mm), absl::StrFormat("%d", mm)});
  const tickmark::Style axis{.Show = true, .StrokeWidth = 1};
  const tickmark::BarChart chart{
      .Title = "Daily rainfall (mm)",
      .TitleStyle = tickmark::StyleShow(),
      .Height = 420,
      // 61 bars of 12 pixels, 6 apart, need more room than the canvas has: the gaps shrink.
      .BarWidth = 12,
      .XAxis = {.Show = true, .StrokeWidth = 1, .TextWrap = tickmark::TextWrapNone},
      // Explicit ticks also give the value range: 0 to 18.
      .YAxis = {.Style = axis, .Ticks = ticks},
      .BarSpacing = 6,
      .Bars = days,
  };
  return examples::WriteChart(argc, argv, "bar_chart_many", chart);
}
