// Source-over blending of premultiplied 8-bit pixels, two channels per 32-bit multiply: a pixel
// word is split into its even and odd bytes (0x00BB00RR and 0x00AA00GG in memory order on a
// little-endian machine), each lane is multiplied and divided by 255 with exact rounding, and
// the lanes are put back together. The result of dst = src + dst * (255 - srcAlpha) / 255 never
// exceeds 255 in any lane because every colour channel of src is at most its alpha.

#include "tickmark/drawing/internal/painter.hpp"

#include <algorithm>
#include <cstring>

#include "tickmark/drawing/image.hpp"

namespace tickmark::drawing {
namespace {

// round(x * f / 255) for each of the four bytes of p, f in [0, 255].
inline std::uint32_t scaleBytes(std::uint32_t p, std::uint32_t f) noexcept {
  std::uint32_t even = (p & 0x00ff00ffu) * f + 0x00800080u;
  even = ((even + ((even >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  std::uint32_t odd = ((p >> 8) & 0x00ff00ffu) * f + 0x00800080u;
  odd = (odd + ((odd >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return even | odd;
}

// round(a * b / 255) for a, b in [0, 255].
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) noexcept {
  const std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

void fillPixels(std::uint8_t* p, int n, std::uint32_t src) noexcept {
  for (int i = 0; i < n; ++i)
    std::memcpy(p + std::size_t{4} * i, &src, 4);
}

void blendPixels(std::uint8_t* p, int n, std::uint32_t src, std::uint32_t inverseAlpha) noexcept {
  for (int i = 0; i < n; ++i) {
    std::uint32_t d;
    std::memcpy(&d, p + std::size_t{4} * i, 4);
    d = src + scaleBytes(d, inverseAlpha);
    std::memcpy(p + std::size_t{4} * i, &d, 4);
  }
}

}  // namespace

RGBAPainter::RGBAPainter(RGBAImage& img) noexcept : img_(&img) {}

void RGBAPainter::SetColor(Color c) {
  premultiplied_[0] = static_cast<std::uint8_t>(mul255(c.R, c.A));
  premultiplied_[1] = static_cast<std::uint8_t>(mul255(c.G, c.A));
  premultiplied_[2] = static_cast<std::uint8_t>(mul255(c.B, c.A));
  premultiplied_[3] = c.A;
}

void RGBAPainter::Paint(std::span<const Span> spans, bool /*done*/) {
  const std::uint32_t alpha = premultiplied_[3];
  if (alpha == 0) return;
  // An image whose buffer does not match its size is never written.
  const int width = img_->Width, height = img_->Height;
  if (width <= 0 || height <= 0 ||
      img_->Pix.size() != img_->Stride() * static_cast<std::size_t>(height)) {
    return;
  }
  std::uint32_t color;
  std::memcpy(&color, premultiplied_, 4);
  for (const Span& s : spans) {
    if (s.Y < 0 || s.Y >= height || s.Alpha == 0) continue;
    const int x0 = std::max(s.X0, 0), x1 = std::min(s.X1, width);
    if (x0 >= x1) continue;
    std::uint8_t* p = img_->At(x0, s.Y);
    const std::uint32_t src = s.Alpha == 255 ? color : scaleBytes(color, s.Alpha);
    const std::uint32_t srcAlpha = s.Alpha == 255 ? alpha : mul255(alpha, s.Alpha);
    if (x1 - x0 == 1) {  // most spans: the edge pixels
      std::uint32_t d;
      std::memcpy(&d, p, 4);
      d = src + scaleBytes(d, 255 - srcAlpha);
      std::memcpy(p, &d, 4);
    } else if (srcAlpha == 255) {
      fillPixels(p, x1 - x0, src);
    } else if (srcAlpha != 0) {
      blendPixels(p, x1 - x0, src, 255 - srcAlpha);
    }
  }
}

}  // namespace tickmark::drawing
