#pragma once
// Shared by the example programs: renders a chart into <dir>/<name>.png, <dir>/<name>.svg (the SVG
// form whose text is <text> elements) and <dir>/<name>.self-contained.svg (text drawn as the
// font's glyph outlines, the same picture as the PNG in any viewer), for the directory given as
// the program's argument.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/error.hpp"

namespace examples {

// The back-ends every example renders with, and the file name ending of each.
inline const std::pair<const char*, tickmark::RendererProvider> kBackEnds[] = {
    {".svg", tickmark::SVG},
    {".png", tickmark::PNG},
    {".self-contained.svg", tickmark::SelfContainedSVG},
};

// Renders chart once per back-end; returns the program's exit status.
template <class Chart>
int WriteChart(int argc, char** argv, const std::string& name, const Chart& chart) {
  if (argc != 2) {
    std::cerr << "usage: " << name << " <output directory>\n";
    return 2;
  }
  try {
    for (const auto& [extension, provider] : kBackEnds) {
      const std::filesystem::path file = std::filesystem::path(argv[1]) / (name + extension);
      std::ofstream out(file, std::ios::binary);
      chart.Render(provider, out);
      out.close();
      if (!out) throw tickmark::Error("cannot write " + file.string());
    }
  } catch (const tickmark::Error& e) {
    std::cerr << name << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace examples
