#pragma once
// Test helpers: the image files of a directory checked by readers we did not write. Every .png
// goes through pngcheck and through libpng and stb_image (png_readers_test_util.hpp), every .svg
// through xmllint. Each program runs once over all the files, so a gallery takes well under a
// second.
//
//   const std::string faults = testing_util::ImageFilesFaults(dir);  // "" when every file is sound

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/testing/png_readers_test_util.hpp"

namespace tickmark::testing_util {

namespace image_files {

// Runs command with its error output joined to its output; returns what it printed when it
// failed, else "".
inline std::string FailureOf(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return "cannot run " + command + "\n";
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  if (pclose(pipe) == 0) return "";
  return command.substr(0, command.find(' ')) + " failed:\n" + output;
}

inline std::string Quoted(const std::filesystem::path& p) {
  std::string q = "'";
  for (const char c : p.string())
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace image_files

// Empty when pngcheck, libpng and stb_image accept every .png file directly in dir and xmllint
// every .svg file; else one line (or a program's output) for each fault.
[[nodiscard]] inline std::string ImageFilesFaults(const std::filesystem::path& dir) {
  std::string faults, pngs, svgs;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() == ".png") {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      if (const std::string fault = PngReadersDisagree(bytes.str()); !fault.empty())
        faults += path.filename().string() + ": " + fault + "\n";
      pngs += " " + image_files::Quoted(path);
    } else if (path.extension() == ".svg") {
      svgs += " " + image_files::Quoted(path);
    }
  }
  if (!pngs.empty()) faults += image_files::FailureOf("pngcheck -q" + pngs);
  if (!svgs.empty()) faults += image_files::FailureOf("xmllint --noout --nonet" + svgs);
  return faults;
}

}  // namespace tickmark::testing_util
