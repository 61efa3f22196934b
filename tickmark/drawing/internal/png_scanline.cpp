#include "tickmark/drawing/internal/png_scanline.hpp"

#include <algorithm>
#include <cstring>

namespace tickmark::drawing {

bool OpaqueScanline(const std::uint8_t* rgba, int width, std::uint8_t* out) noexcept {
  *out++ = 0;
  // Each pixel is copied as four bytes and the write position moves by three, so the alpha byte
  // is overwritten by the next pixel (and lands in the slack byte after the last one). Opacity is
  // the AND of every alpha, tested once per row.
  std::uint8_t alpha = 255;
  for (int x = 0; x < width; ++x, rgba += 4, out += 3) {
    std::memcpy(out, rgba, 4);
    alpha &= rgba[3];
  }
  return alpha == 255;
}

void AlphaScanline(const std::uint8_t* rgba, int width, std::uint8_t* out) noexcept {
  *out++ = 0;
  for (int x = 0; x < width; ++x, rgba += 4, out += 4) {
    const unsigned a = rgba[3];
    if (a == 255) {
      std::memcpy(out, rgba, 4);
    } else if (a == 0) {
      std::memset(out, 0, 4);
    } else {
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<std::uint8_t>(std::min(255u, (rgba[c] * 255u + a / 2) / a));
      }
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
}

}  // namespace tickmark::drawing
