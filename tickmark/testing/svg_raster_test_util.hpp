#pragma once
// Test helper: an SVG document drawn to a PNG by rsvg-convert, a renderer we did not write, so
// tests can read the pixels of the SVG back-ends too.
//
//   const std::string png = testing_util::RasteriseSvg(svg, "legend");  // empty without the tool

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tickmark::testing_util {

// The PNG rsvg-convert makes of svg (written as name.svg in the test's temporary directory), or
// empty when the tool is missing; a failure of the tool fails the test.
[[nodiscard]] inline std::string RasteriseSvg(const std::string& svg, const std::string& name) {
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) return {};
  const std::filesystem::path dir = ::testing::TempDir();
  const std::filesystem::path in = dir / (name + ".svg");
  const std::filesystem::path out = dir / (name + ".png");
  std::ofstream(in, std::ios::binary) << svg;
  const std::string command = "rsvg-convert -o '" + out.string() + "' '" + in.string() + "'";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "rsvg-convert failed on " << in;
    return {};
  }
  std::ifstream png(out, std::ios::binary);
  return {std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>()};
}

}  // namespace tickmark::testing_util
