// Compares two PNG images of the same size after compositing both over white, and fails when they
// differ by more than the given tolerances. Prints the mean and maximum per-channel difference
// (0-255), the maximum after a 3x3 box blur of both (which looks past anti-aliasing and finds
// shapes that are missing or moved) and the share of pixels differing by more than 64.
// Usage: png_diff A.png B.png [--mean M] [--max N] [--blurred N] [--over64 PERCENT]
//                             [--diff OUT.png] [--probe X,Y]...
// --probe prints both images' colours at a pixel, to see what differs there.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "absl/strings/str_format.h"

namespace {

struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<double> RGB{};  // composited over white, 3 channels per pixel, row by row
};

bool Read(const std::string& path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    absl::FPrintF(stderr, "png_diff: %s: %s\n", path, png.message);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    absl::FPrintF(stderr, "png_diff: %s: %s\n", path, png.message);
    png_image_free(&png);
    return false;
  }
  image.Width = static_cast<int>(png.width);
  image.Height = static_cast<int>(png.height);
  image.RGB.resize(static_cast<std::size_t>(image.Width) * image.Height * 3);
  for (std::size_t p = 0, n = static_cast<std::size_t>(image.Width) * image.Height; p < n; ++p) {
    const double alpha = rgba[p * 4 + 3] / 255.0;
    for (int c = 0; c < 3; ++c) {
      image.RGB[p * 3 + c] = rgba[p * 4 + c] * alpha + 255.0 * (1 - alpha);
    }
  }
  return true;
}

// The mean of each channel over the 3x3 neighbourhood, clamped at the edges.
Image Blur(const Image& in) {
  Image out = in;
  for (int y = 0; y < in.Height; ++y) {
    for (int x = 0; x < in.Width; ++x) {
      for (int c = 0; c < 3; ++c) {
        double sum = 0;
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int yy = y + dy, xx = x + dx;
            if (yy < 0 || yy >= in.Height || xx < 0 || xx >= in.Width) continue;
            sum += in.RGB[(static_cast<std::size_t>(yy) * in.Width + xx) * 3 + c];
            ++n;
          }
        }
        out.RGB[(static_cast<std::size_t>(y) * in.Width + x) * 3 + c] = sum / n;
      }
    }
  }
  return out;
}

double MaxDifference(const Image& a, const Image& b) {
  double max = 0;
  for (std::size_t i = 0; i < a.RGB.size(); ++i)
    max = std::max(max, std::abs(a.RGB[i] - b.RGB[i]));
  return max;
}

bool WriteDiff(const std::string& path, const Image& a, const Image& b) {
  std::vector<std::uint8_t> gray(static_cast<std::size_t>(a.Width) * a.Height);
  for (std::size_t p = 0; p < gray.size(); ++p) {
    double d = 0;
    for (int c = 0; c < 3; ++c)
      d = std::max(d, std::abs(a.RGB[p * 3 + c] - b.RGB[p * 3 + c]));
    gray[p] = static_cast<std::uint8_t>(255 - std::min(255.0, d * 4));  // darker is more different
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(a.Width);
  png.height = static_cast<png_uint_32>(a.Height);
  png.format = PNG_FORMAT_GRAY;
  return png_image_write_to_file(&png, path.c_str(), 0, gray.data(), 0, nullptr) != 0;
}

bool ParseLimit(const char* text, double& limit) {
  char* end = nullptr;
  limit = std::strtod(text, &end);
  return end != text && *end == '\0' && std::isfinite(limit) && limit >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    absl::FPrintF(stderr,
                  "usage: %s A.png B.png [--mean M] [--max N] [--blurred N] [--over64 PERCENT] "
                  "[--diff OUT.png] [--probe X,Y]...\n",
                  argv[0]);
    return 2;
  }
  double meanLimit = 255, maxLimit = 255, blurredLimit = 255, over64Limit = 100;
  std::string diffPath;
  std::vector<std::pair<int, int>> probes;
  for (int i = 3; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) {
      absl::FPrintF(stderr, "png_diff: %s needs a value\n", flag);
      return 2;
    }
    double* limit = flag == "--mean"      ? &meanLimit
                    : flag == "--max"     ? &maxLimit
                    : flag == "--blurred" ? &blurredLimit
                    : flag == "--over64"  ? &over64Limit
                                          : nullptr;
    int px = 0, py = 0;
    char extra = 0;
    if (flag == "--diff") {
      diffPath = argv[i + 1];
    } else if (flag == "--probe") {
      if (std::sscanf(argv[i + 1], "%d,%d%c", &px, &py, &extra) != 2) {
        absl::FPrintF(stderr, "png_diff: bad option %s %s\n", flag, argv[i + 1]);
        return 2;
      }
      probes.emplace_back(px, py);
    } else if (limit == nullptr || !ParseLimit(argv[i + 1], *limit)) {
      absl::FPrintF(stderr, "png_diff: bad option %s %s\n", flag, argv[i + 1]);
      return 2;
    }
  }

  Image a, b;
  if (!Read(argv[1], a) || !Read(argv[2], b)) return 2;
  if (a.Width != b.Width || a.Height != b.Height) {
    absl::FPrintF(stderr, "png_diff: sizes differ: %dx%d and %dx%d\n", a.Width, a.Height, b.Width,
                  b.Height);
    return 1;
  }
  double sum = 0;
  std::size_t over64 = 0;
  const std::size_t pixels = static_cast<std::size_t>(a.Width) * a.Height;
  for (std::size_t p = 0; p < pixels; ++p) {
    double pixelMax = 0;
    for (int c = 0; c < 3; ++c) {
      const double d = std::abs(a.RGB[p * 3 + c] - b.RGB[p * 3 + c]);
      sum += d;
      pixelMax = std::max(pixelMax, d);
    }
    if (pixelMax > 64) ++over64;
  }
  const double mean = pixels == 0 ? 0 : sum / (pixels * 3.0);
  const double max = MaxDifference(a, b);
  const double blurred = MaxDifference(Blur(a), Blur(b));
  const double over64Percent = pixels == 0 ? 0 : 100.0 * over64 / pixels;
  absl::PrintF(
      "png_diff: %dx%d mean %.3f (limit %g) max %.0f (limit %g) 3x3-blurred max %.1f "
      "(limit %g) pixels over 64 %.3f%% (limit %g%%)\n",
      a.Width, a.Height, mean, meanLimit, max, maxLimit, blurred, blurredLimit, over64Percent,
      over64Limit);
  for (const auto& [x, y] : probes) {
    if (x < 0 || y < 0 || x >= a.Width || y >= a.Height) {
      absl::PrintF("png_diff: probe %d,%d is outside the image\n", x, y);
      continue;
    }
    const std::size_t p = (static_cast<std::size_t>(y) * a.Width + x) * 3;
    absl::PrintF("png_diff: at %d,%d: %.0f %.0f %.0f against %.0f %.0f %.0f\n", x, y, a.RGB[p],
                 a.RGB[p + 1], a.RGB[p + 2], b.RGB[p], b.RGB[p + 1], b.RGB[p + 2]);
  }
  if (!diffPath.empty() && !WriteDiff(diffPath, a, b)) {
    absl::FPrintF(stderr, "png_diff: cannot write %s\n", diffPath);
    return 2;
  }
  const bool ok = mean <= meanLimit && max <= maxLimit && blurred <= blurredLimit &&
                  over64Percent <= over64Limit;
  if (!ok)
    absl::FPrintF(stderr, "png_diff: %s and %s differ beyond the tolerance\n", argv[1], argv[2]);
  return ok ? 0 : 1;
}
