// Compares two PNG images of the same size after compositing both over white, and fails when they
// differ by more than the given tolerances. Prints, per colour channel on a 0-255 scale:
//   mean     the mean difference;
//   max      the largest difference of a pixel;
//   shifted  the largest difference of a pixel from the best match among the other image's 3x3
//            pixels around it (both ways round): small when every edge lies within 1 px of the
//            other image's, large when a shape is missing, recoloured or moved further;
//   blurred  the largest difference after a 3x3 box blur of both;
//   over64   the share of pixels differing by more than 64.
// Usage: png_diff A.png B.png [--region X0,Y0,X1,Y1] [--mean M] [--max N] [--shifted N]
//                             [--blurred N] [--over64 PERCENT] [--diff OUT.png] [--probe X,Y]...
// --region compares only the pixels with X0 <= x < X1 and Y0 <= y < Y1. --diff writes a map of
// the differences (darker is more different). --probe prints both images' colours at a pixel.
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

  [[nodiscard]] double At(int x, int y, int c) const {
    return RGB[(static_cast<std::size_t>(y) * Width + x) * 3 + c];
  }
};

struct Region {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

struct Limits {
  double Mean = 255, Max = 255, Shifted = 255, Blurred = 255, Over64 = 100;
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
        for (int yy = std::max(0, y - 1); yy <= std::min(in.Height - 1, y + 1); ++yy) {
          for (int xx = std::max(0, x - 1); xx <= std::min(in.Width - 1, x + 1); ++xx) {
            sum += in.At(xx, yy, c);
            ++n;
          }
        }
        out.RGB[(static_cast<std::size_t>(y) * in.Width + x) * 3 + c] = sum / n;
      }
    }
  }
  return out;
}

// The largest channel difference between a's pixel (x, y) and b's pixel (xx, yy).
double PixelDifference(const Image& a, int x, int y, const Image& b, int xx, int yy) {
  double d = 0;
  for (int c = 0; c < 3; ++c)
    d = std::max(d, std::abs(a.At(x, y, c) - b.At(xx, yy, c)));
  return d;
}

// How far a's pixel (x, y) is from the nearest colour among b's pixels within 1 px of it.
double ShiftedDifference(const Image& a, const Image& b, int x, int y) {
  double best = 255;
  for (int yy = std::max(0, y - 1); yy <= std::min(b.Height - 1, y + 1); ++yy) {
    for (int xx = std::max(0, x - 1); xx <= std::min(b.Width - 1, x + 1); ++xx) {
      best = std::min(best, PixelDifference(a, x, y, b, xx, yy));
    }
  }
  return best;
}

bool WriteDiff(const std::string& path, const Image& a, const Image& b) {
  std::vector<std::uint8_t> gray(static_cast<std::size_t>(a.Width) * a.Height);
  for (std::size_t p = 0; p < gray.size(); ++p) {
    double d = 0;
    for (int c = 0; c < 3; ++c)
      d = std::max(d, std::abs(a.RGB[p * 3 + c] - b.RGB[p * 3 + c]));
    gray[p] = static_cast<std::uint8_t>(255 - std::min(255.0, d * 4));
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

bool ParseInts(const char* text, int* out, int count) {
  char* end = nullptr;
  const char* p = text;
  for (int i = 0; i < count; ++i) {
    const long v = std::strtol(p, &end, 10);
    if (end == p || v < -1000000 || v > 1000000) return false;
    out[i] = static_cast<int>(v);
    if (i + 1 < count) {
      if (*end != ',') return false;
      p = end + 1;
    }
  }
  return *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    absl::FPrintF(stderr,
                  "usage: %s A.png B.png [--region X0,Y0,X1,Y1] [--mean M] [--max N] "
                  "[--shifted N] [--blurred N] [--over64 PERCENT] [--diff OUT.png] "
                  "[--probe X,Y]...\n",
                  argv[0]);
    return 2;
  }
  Limits limits;
  std::string diffPath;
  bool hasRegion = false;
  Region region;
  std::vector<std::pair<int, int>> probes;
  for (int i = 3; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) {
      absl::FPrintF(stderr, "png_diff: %s needs a value\n", flag);
      return 2;
    }
    const char* value = argv[i + 1];
    double* limit = flag == "--mean"      ? &limits.Mean
                    : flag == "--max"     ? &limits.Max
                    : flag == "--shifted" ? &limits.Shifted
                    : flag == "--blurred" ? &limits.Blurred
                    : flag == "--over64"  ? &limits.Over64
                                          : nullptr;
    int v[4] = {};
    bool ok = true;
    if (flag == "--diff") {
      diffPath = value;
    } else if (flag == "--probe") {
      ok = ParseInts(value, v, 2);
      probes.emplace_back(v[0], v[1]);
    } else if (flag == "--region") {
      ok = ParseInts(value, v, 4) && v[0] < v[2] && v[1] < v[3];
      region = {v[0], v[1], v[2], v[3]};
      hasRegion = true;
    } else {
      ok = limit != nullptr && ParseLimit(value, *limit);
    }
    if (!ok) {
      absl::FPrintF(stderr, "png_diff: bad option %s %s\n", flag, value);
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
  if (!hasRegion) region = {0, 0, a.Width, a.Height};
  region.X0 = std::clamp(region.X0, 0, a.Width);
  region.X1 = std::clamp(region.X1, 0, a.Width);
  region.Y0 = std::clamp(region.Y0, 0, a.Height);
  region.Y1 = std::clamp(region.Y1, 0, a.Height);

  const Image blurredA = Blur(a), blurredB = Blur(b);
  double sum = 0, max = 0, shifted = 0, blurred = 0;
  int worstX = region.X0, worstY = region.Y0;  // where the shifted maximum is
  std::size_t over64 = 0, pixels = 0;
  for (int y = region.Y0; y < region.Y1; ++y) {
    for (int x = region.X0; x < region.X1; ++x) {
      double pixelMax = 0;
      for (int c = 0; c < 3; ++c) {
        const double d = std::abs(a.At(x, y, c) - b.At(x, y, c));
        sum += d;
        pixelMax = std::max(pixelMax, d);
        blurred = std::max(blurred, std::abs(blurredA.At(x, y, c) - blurredB.At(x, y, c)));
      }
      max = std::max(max, pixelMax);
      if (pixelMax > shifted) {
        const double d = std::max(ShiftedDifference(a, b, x, y), ShiftedDifference(b, a, x, y));
        if (d > shifted) {
          shifted = d;
          worstX = x;
          worstY = y;
        }
      }
      if (pixelMax > 64) ++over64;
      ++pixels;
    }
  }
  const double mean = pixels == 0 ? 0 : sum / (pixels * 3.0);
  const double over64Percent = pixels == 0 ? 0 : 100.0 * over64 / pixels;
  absl::PrintF(
      "mean %.3f (limit %g), max %.0f (limit %g), shifted max %.0f (limit %g) at %d,%d, blurred "
      "max %.1f (limit %g), over 64 %.3f%% (limit %g%%) in %d,%d-%d,%d\n",
      mean, limits.Mean, max, limits.Max, shifted, limits.Shifted, worstX, worstY, blurred,
      limits.Blurred, over64Percent, limits.Over64, region.X0, region.Y0, region.X1, region.Y1);
  for (const auto& [x, y] : probes) {
    if (x < 0 || y < 0 || x >= a.Width || y >= a.Height) {
      absl::PrintF("probe %d,%d is outside the image\n", x, y);
      continue;
    }
    absl::PrintF("at %d,%d: %.0f %.0f %.0f against %.0f %.0f %.0f\n", x, y, a.At(x, y, 0),
                 a.At(x, y, 1), a.At(x, y, 2), b.At(x, y, 0), b.At(x, y, 1), b.At(x, y, 2));
  }
  if (!diffPath.empty() && !WriteDiff(diffPath, a, b)) {
    absl::FPrintF(stderr, "png_diff: cannot write %s\n", diffPath);
    return 2;
  }
  return mean <= limits.Mean && max <= limits.Max && shifted <= limits.Shifted &&
                 blurred <= limits.Blurred && over64Percent <= limits.Over64
             ? 0
             : 1;
}
