// Draws one chart full of text — a title, both axes with names, rotated tick labels, a legend and
// annotations — with the PNG back-end and the self-contained SVG back-end, so that a browser's
// rendering of the SVG can be compared with our PNG. It also writes text-shifted.svg, the same
// document with the x-axis name moved 3 px to the right, which such a comparison must reject.
// Usage: text_picture <output directory>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/tickmark.hpp"

namespace {

// This is both the axis name that TextChart sets and the text that main looks for in the SVG. The
// search compares raw bytes, so a name with & or <, which XML must escape, would not be found.
constexpr const char* kShiftedLabel = "Elapsed time (days)";

tickmark::Chart TextChart() {
  std::vector<double> xs, rising, falling;
  // Rising ends at 80 when x is 40, where the "peak 80" note points. The lines meet where 20 +
  // 1.5x = 80 - 1.2x, about (22.2, 53.3), hence the second note at (22, 53). Changing a slope
  // means moving the notes.
  for (int i = 0; i <= 40; ++i) {
    xs.push_back(i);
    rising.push_back(20 + i * 1.5);
    falling.push_back(80 - i * 1.2);
  }
  std::vector<tickmark::Tick> xTicks;
  for (int x = 0; x <= 40; x += 5)
    xTicks.push_back({double(x), "Day " + std::to_string(x)});
  const tickmark::Color blue{0, 116, 217, 255}, orange{217, 101, 0, 255};
  tickmark::Chart chart{
      .Title = "Orders & returns <weekly>",
      .TitleStyle = tickmark::StyleShow(),
      .Width = 720,
      .Height = 420,
      .Background = {.Padding = {.Top = 50, .Left = 20, .Right = 20, .Bottom = 10}},
      .XAxis = {.Name = kShiftedLabel,
                .NameStyle = tickmark::StyleShow(),
                .Style = {.Show = true, .TextRotationDegrees = 45},
                .Ticks = xTicks},
      .YAxis = {.Name = "Count (thousands)",
                .NameStyle = tickmark::StyleShow(),
                .Style = tickmark::StyleShow()},
      .Series = {tickmark::Make<tickmark::ContinuousSeries>(
                     {.Name = "Orders",
                      .Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = blue},
                      .XValues = xs,
                      .YValues = rising}),
                 tickmark::Make<tickmark::ContinuousSeries>(
                     {.Name = "Returns",
                      .Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = orange},
                      .XValues = xs,
                      .YValues = falling}),
                 tickmark::Make<tickmark::AnnotationSeries>(
                     {.Name = "Notes",
                      .Style = {.Show = true,
                                .StrokeWidth = 1,
                                .StrokeColor = {90, 90, 90, 255},
                                .FontSize = 9},
                      .Annotations = {{.Label = "peak 80", .XValue = 40, .YValue = 80},
                                      {.Label = "AVA crossing", .XValue = 22, .YValue = 53}}})},
  };
  // Legend takes the chart as its argument, so it is added once the chart exists with its series
  // in place.
  chart.Elements.push_back(tickmark::Legend(chart, {.FontSize = 9}));
  return chart;
}

// The whole output is held in memory, which suits binary PNG as well as SVG, and lets main edit
// the SVG before writing it.
std::string Render(const tickmark::Chart& chart, const tickmark::RendererProvider& provider) {
  std::ostringstream out;
  chart.Render(provider, out);
  return std::move(out).str();
}

// Binary mode keeps newline translation from altering PNG bytes on platforms that do it.
void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // Closing flushes the buffer, so the check below also catches a write that fails only at that
  // point, such as on a full disk.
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
    const tickmark::Chart chart = TextChart();
    const std::string svg = Render(chart, tickmark::SelfContainedSVG);
    Write(dir + "/text.svg", svg);
    Write(dir + "/text.png", Render(chart, tickmark::PNG));
    const std::string group = std::string("<g aria-label=\"") + kShiftedLabel + "\"";
    const std::size_t at = svg.find(group);
    // Without this stop, npos + 2 would wrap round to 1 and the attribute would land inside the
    // document's first tag.
    if (at == std::string::npos) throw tickmark::Error("the SVG has no group for the label");
    std::string shifted = svg;
    // Offset 2 is just past "<g", giving <g transform="translate(3 0)" aria-label=... and moving
    // the whole group. Three pixels is beyond the 1 px neighbourhood that png_diff's shifted
    // measure forgives.
    shifted.insert(at + 2, " transform=\"translate(3 0)\"");
    Write(dir + "/text-shifted.svg", shifted);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "text_picture: %s\n", e.what());
    return 1;
  }
  return 0;
}
