#pragma once
// Shared by the example programs: renders a chart into <dir>/<name>.png and <dir>/<name>.svg (the
// self-contained form, text as glyph outlines), and on request <dir>/<name>.text.svg (the SVG
// form whose text is <text> elements), for the directory given as the program's argument.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/error.hpp"
#include "tickmark/renderer.hpp"

namespace examples {

// Which SVG documents an example writes besides its PNG.
enum class SvgForms {
  SelfContained,         // <name>.svg only
  SelfContainedAndText,  // <name>.svg and <name>.text.svg
};

// Renders chart once per back-end; returns the program's exit status.
template <class Chart>
int WriteChart(int argc, char** argv, const std::string& name, const Chart& chart,
               SvgForms forms = SvgForms::SelfContained) {
  if (argc != 2) {
    std::cerr << "usage: " << name << " <output directory>\n";
    return 2;
  }
  std::vector<std::pair<const char*, tickmark::RendererProvider>> backends = {
      {".svg", tickmark::SelfContainedSVG},
      {".png", tickmark::PNG},
  };
  if (forms == SvgForms::SelfContainedAndText) backends.emplace_back(".text.svg", tickmark::SVG);
  try {
    for (const auto& [extension, provider] : backends) {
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
