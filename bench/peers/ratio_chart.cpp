// Draws the peer comparison's ratios as a bar chart with tickmark itself.
// Usage: ratio_chart OUTPUT.png TITLE LABEL=RATIO ...
//   Each bar is a peer's median time divided by tickmark's for the same output and point count.

#include <absl/strings/str_format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/error.hpp"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: ratio_chart OUTPUT.png TITLE LABEL=RATIO ...\n");
    return 2;
  }
  tickmark::Values bars;
  double most = 1;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t eq = arg.rfind('=');
    char* end = nullptr;
    const double ratio = eq == std::string::npos ? 0 : std::strtod(arg.c_str() + eq + 1, &end);
    if (eq == std::string::npos || end == arg.c_str() + eq + 1 || !(ratio >= 0)) {
      std::fprintf(stderr, "ratio_chart: not LABEL=RATIO: %s\n", argv[i]);
      return 2;
    }
    bars.push_back({.Label = arg.substr(0, eq), .Value = ratio});
    most = std::max(most, ratio);
  }
  // Round ticks from 0, so bar heights compare as ratios.
  double step = 1;
  while (most / step > 10)
    step *= most / step > 50 ? 10 : 2;
  std::vector<tickmark::Tick> ticks;
  for (double v = 0; v <= most + step; v += step) {
    ticks.push_back({.Value = v, .Label = absl::StrFormat("%gx", v)});
  }
  const tickmark::Style axis{.Show = true, .StrokeWidth = 1};
  // Bars sized to fill the width whatever their count (too wide, the chart shrinks the gaps).
  const int count = std::max<int>(1, static_cast<int>(bars.size()));
  const tickmark::BarChart chart{
      .Title = argv[2],
      .TitleStyle = tickmark::StyleShow(),
      .Width = 1024,
      .Height = 480,
      .BarWidth = std::max(8, 720 / count),
      .XAxis = axis,
      .YAxis = {.Style = axis, .Ticks = ticks},
      .BarSpacing = std::max(4, 240 / count),
      .Bars = bars,
  };
  try {
    std::ofstream out(argv[1], std::ios::binary);
    chart.Render(tickmark::PNG, out);
    if (!out.flush()) throw tickmark::Error(std::string("cannot write ") + argv[1]);
  } catch (const tickmark::Error& e) {
    std::fprintf(stderr, "ratio_chart: %s\n", e.what());
    return 1;
  }
  return 0;
}
