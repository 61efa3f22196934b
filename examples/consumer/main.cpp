// Renders one small line chart with an installed tickmark, as SVG and PNG, into the directory
// given as the argument. Usage: consumer <output directory>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tickmark/tickmark.hpp"

namespace {

// Builds a 61-point line chart in memory and renders it through two back-ends, one file each.
// Write reports a failed file by throwing, and main turns that into exit status 1, while a wrong
// argument count gives 2. The SVG is written first, so it stays on disk if the PNG then fails.
tickmark::Chart MakeChart() {
  std::vector<double> xs, ys;
  for (int i = 0; i <= 60; ++i) {
    xs.push_back(i);
    // The divisors are floating point, since i / 6 in integers would turn the curve into steps.
    // The value starts at 50 and ends near 63.7, from 50 - 16.3 + 30.
    ys.push_back(50 + 30 * std::sin(i / 6.0) + i / 2.0);
  }
  return tickmark::Chart{
      .Title = "tickmark, installed",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 480,
      .Height = 240,
      .Background = {.Padding = {.Top = 40, .Left = 10, .Right = 10, .Bottom = 10}},
      .XAxis = {.Style = tickmark::StyleShow()},
      .YAxis = {.Style = tickmark::StyleShow()},
      .Series = {tickmark::Make<tickmark::ContinuousSeries>(
          {.Name = "Signal",
           .Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = tickmark::GetDefaultColor(0)},
           .XValues = xs,
           .YValues = ys})},
  };
}

void Write(const tickmark::Chart& chart, const tickmark::RendererProvider& provider,
           const std::string& path) {
  // Binary mode keeps the PNG bytes from newline translation on platforms that do it.
  std::ofstream out(path, std::ios::binary);
  chart.Render(provider, out);
  // Closing flushes the buffer before the test below, so a late write error is caught as well as a
  // failed open.
  out.close();
  if (!out) throw tickmark::Error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  try {
    const tickmark::Chart chart = MakeChart();
    Write(chart, tickmark::SVG, dir + "/consumer.svg");
    Write(chart, tickmark::PNG, dir + "/consumer.png");
  } catch (const tickmark::Error& e) {
    std::fprintf(stderr, "consumer: %s\n", e.what());
    return 1;
  }
  return 0;
}
