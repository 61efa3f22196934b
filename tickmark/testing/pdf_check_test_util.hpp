#pragma once
// Test and fuzz helpers: PDF files read by tools we did not write. qpdf checks the file's
// structure and streams; poppler's pdffonts lists its fonts, pdftotext extracts its text and
// pdftoppm and pdftocairo draw it; the drawing is compared with our PNG.

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tickmark::testing_util {

// A command's exit status and what it wrote to its standard output.
struct CommandResult {
  int Status = -1;
  std::string Output{};
};

// Runs command through the shell, its standard error joined to its output.
inline CommandResult RunCommand(const std::string& command) {
  CommandResult r;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  std::array<char, 4096> buffer;
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    r.Output.append(buffer.data(), n);
  r.Status = ::pclose(pipe);
  return r;
}

// Whether every PDF tool these helpers run is installed.
inline bool HavePdfTools() {
  return std::system(
             "command -v qpdf >/dev/null && command -v pdffonts >/dev/null && "
             "command -v pdftotext >/dev/null && command -v pdftoppm >/dev/null && "
             "command -v pdftocairo >/dev/null") == 0;
}

// A PDF file in a directory of its own under dir, removed with the object.
class PdfFile {
 public:
  PdfFile(const std::filesystem::path& dir, const std::string& bytes) {
    std::string pattern = (dir / "pdf.XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    path_ = dir_ / "chart.pdf";
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~PdfFile() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

  // qpdf --check: status 0 when the structure and every stream are sound.
  [[nodiscard]] CommandResult Check() const { return RunCommand("qpdf --check " + quoted()); }
  // pdffonts: one line per font, with its name, type and whether it is embedded, a subset and
  // mapped to Unicode.
  [[nodiscard]] CommandResult Fonts() const { return RunCommand("pdffonts " + quoted()); }
  // pdftotext of the whole document, in its raw order.
  [[nodiscard]] CommandResult Text() const {
    return RunCommand("pdftotext -raw -enc UTF-8 " + quoted() + " -");
  }
  // pdfinfo: title, pages, page size.
  [[nodiscard]] CommandResult Info() const { return RunCommand("pdfinfo " + quoted()); }

  // The first page drawn at width x height pixels by poppler's renderer program, pdftoppm (its
  // own rasteriser, which moves thin strokes onto whole pixels) or pdftocairo (Cairo, which draws
  // them where they are), as RGB composited over white (3 bytes a pixel); empty when it fails.
  [[nodiscard]] std::vector<unsigned char> Draw(int width, int height,
                                                const std::string& program = "pdftoppm") const {
    const std::filesystem::path out = dir_ / "page";
    const CommandResult r =
        RunCommand(program + " -png -singlefile -scale-to-x " + std::to_string(width) +
                   " -scale-to-y " + std::to_string(height) + " " + quoted() + " " + out.string());
    if (r.Status != 0) return {};
    return ReadPngOverWhite(out.string() + ".png", width, height);
  }

  // A PNG file (or bytes, when fromMemory) composited over white as 3 bytes a pixel; empty when
  // it is not a width x height PNG.
  static std::vector<unsigned char> ReadPngOverWhite(const std::string& pathOrBytes, int width,
                                                     int height, bool fromMemory = false) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    const bool begun = fromMemory ? png_image_begin_read_from_memory(&image, pathOrBytes.data(),
                                                                     pathOrBytes.size())
                                  : png_image_begin_read_from_file(&image, pathOrBytes.c_str());
    if (!begun) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    const png_color white{255, 255, 255};
    const bool read = png_image_finish_read(&image, &white, rgb.data(), 0, nullptr) != 0;
    const bool sized =
        static_cast<int>(image.width) == width && static_cast<int>(image.height) == height;
    png_image_free(&image);
    return read && sized ? rgb : std::vector<unsigned char>{};
  }

 private:
  [[nodiscard]] std::string quoted() const { return "'" + path_.string() + "'"; }

  std::filesystem::path dir_;
  std::filesystem::path path_;
};

// How far two RGB images of one size differ, per channel on a 0-255 scale: the mean difference,
// and the largest difference of a pixel from the closest of the other image's pixels within 1 px
// (both ways round), which stays small while every edge lies within a pixel of the other's.
struct ImageDifference {
  double Mean = 255;
  double Shifted = 255;
};

inline ImageDifference CompareRgb(const std::vector<unsigned char>& a,
                                  const std::vector<unsigned char>& b, int width, int height) {
  if (a.size() != b.size() || a.size() != static_cast<std::size_t>(width) * height * 3) return {};
  const auto at = [&](const std::vector<unsigned char>& img, int x, int y, int c) {
    return static_cast<int>(img[(static_cast<std::size_t>(y) * width + x) * 3 + c]);
  };
  const auto nearest = [&](const std::vector<unsigned char>& p, const std::vector<unsigned char>& q,
                           int x, int y) {
    int best = 255;
    for (int yy = std::max(0, y - 1); yy <= std::min(height - 1, y + 1); ++yy) {
      for (int xx = std::max(0, x - 1); xx <= std::min(width - 1, x + 1); ++xx) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
          d = std::max(d, std::abs(at(p, x, y, c) - at(q, xx, yy, c)));
        best = std::min(best, d);
      }
    }
    return best;
  };
  ImageDifference r{0, 0};
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  r.Mean = sum / static_cast<double>(a.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      r.Shifted = std::max({r.Shifted, static_cast<double>(nearest(a, b, x, y)),
                            static_cast<double>(nearest(b, a, x, y))});
    }
  }
  return r;
}

}  // namespace tickmark::testing_util
