#pragma once
// Shared by the example programs: renders a chart into <dir>/<name>.svg (and every other format
// the library offers) for the directory given as the program's argument.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/error.hpp"

namespace examples {

// Renders chart once per back-end; returns the program's exit status.
template <class Chart>
int WriteChart(int argc, char** argv, const std::string& name, const Chart& chart) {
  if (argc != 2) {
    std::cerr << "usage: " << name << " <output directory>\n";
    return 2;
  }
  const std::pair<const char*, tickmark::RendererProvider> backends[] = {
      {".svg", tickmark::SVG},
      {".png", tickmark::PNG},
  };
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
