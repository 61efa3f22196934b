#pragma once
// Shared by the example programs: renders a chart into <dir>/<name>.png, <dir>/<name>.svg (the SVG
// form whose text is <text> elements), <dir>/<name>.self-contained.svg (text drawn as the font's
// glyph outlines, the same picture as the PNG in any viewer) and <dir>/<name>.pdf (vector, with
// its text as text in an embedded font subset), for the directory given as
// the program's argument; then the same chart with the publication preset as <name>.preset.*,
// whose layout it checks (no text over another, over the plot or bars, or off the image).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "tickmark/backend/pdf.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/preset.hpp"
#include "tickmark/error.hpp"
#include "tickmark/testing/layout_check_test_util.hpp"

namespace examples {

// The back-ends every example renders with, and the file name ending of each.
inline const std::pair<const char*, tickmark::RendererProvider> kBackEnds[] = {
    {".svg", tickmark::SVG},
    {".png", tickmark::PNG},
    {".self-contained.svg", tickmark::SelfContainedSVG},
    {".pdf", tickmark::PDF},
};

// Renders chart once per back-end into dir; with check, throws when a layout fault is found.
template <class Chart>
void WriteEachBackEnd(const std::filesystem::path& dir, const std::string& name, const Chart& chart,
                      bool check) {
  for (const auto& [extension, provider] : kBackEnds) {
    const std::filesystem::path file = dir / (name + extension);
    std::ofstream out(file, std::ios::binary);
    tickmark::testing_util::DrawnLayout drawn;
    chart.Render(tickmark::testing_util::Recording(provider, drawn), out);
    out.close();
    if (!out) throw tickmark::Error("cannot write " + file.string());
    if (!check) continue;
    for (const std::string& fault : tickmark::testing_util::LayoutFaults(drawn)) {
      throw tickmark::Error(file.string() + ": " + fault);
    }
  }
}

// Renders chart once per back-end, then its publication-preset variant as <name>.preset.*
// (layout checked) when given; returns the program's exit status.
template <class Chart>
int WriteChartAndVariant(int argc, char** argv, const std::string& name, const Chart& chart,
                         const Chart* preset) {
  if (argc != 2) {
    std::cerr << "usage: " << name << " <output directory>\n";
    return 2;
  }
  try {
    WriteEachBackEnd(argv[1], name, chart, false);
    if (preset != nullptr) WriteEachBackEnd(argv[1], name + ".preset", *preset, true);
  } catch (const tickmark::Error& e) {
    std::cerr << name << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

// Renders chart once per back-end, and once more with the publication preset when the chart kind
// has one; returns the program's exit status.
template <class Chart>
int WriteChart(int argc, char** argv, const std::string& name, const Chart& chart) {
  if constexpr (requires(Chart c) { c.Preset = tickmark::Preset::Publication; }) {
    Chart preset = chart;
    preset.Preset = tickmark::Preset::Publication;
    return WriteChartAndVariant(argc, argv, name, chart, &preset);
  } else {
    return WriteChartAndVariant<Chart>(argc, argv, name, chart, nullptr);
  }
}

// As WriteChart, with the preset variant given: for charts whose elements differ with the preset.
template <class Chart>
int WriteChart(int argc, char** argv, const std::string& name, const Chart& chart,
               const Chart& preset) {
  return WriteChartAndVariant(argc, argv, name, chart, &preset);
}

}  // namespace examples
