#pragma once
// Source-over blending of premultiplied 8-bit pixels, two channels per 32-bit multiply: a pixel
// word is split into its even and odd bytes (0x00BB00RR and 0x00AA00GG in memory order on a
// little-endian machine), each lane is multiplied and divided by 255 with exact rounding, and
// the lanes are put back together. The result of dst = src + dst * (255 - srcAlpha) / 255 never
// exceeds 255 in any lane because every colour channel of src is at most its alpha.
//
// Every painter blends through BlendRun, so a picture composited later from recorded spans is
// the same, byte for byte, as one painted directly.

#include <cstdint>
#include <cstring>

#include "tickmark/drawing/color.hpp"

namespace tickmark::drawing {

// round(x * f / 255) for each of the four bytes of p, f in [0, 255].
inline std::uint32_t ScaleBytes(std::uint32_t p, std::uint32_t f) noexcept {
  std::uint32_t even = (p & 0x00ff00ffu) * f + 0x00800080u;
  even = ((even + ((even >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  std::uint32_t odd = ((p >> 8) & 0x00ff00ffu) * f + 0x00800080u;
  odd = (odd + ((odd >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return even | odd;
}

// round(a * b / 255) for a, b in [0, 255].
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) noexcept {
  const std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// A colour premultiplied by its alpha to 8 bits.
struct PremultipliedColor {
  // The bytes R, G, B, A in memory order.
  std::uint32_t Word = 0;
  // The alpha byte.
  std::uint32_t Alpha = 0;
};

// c premultiplied; opaque black is {0, 0, 0, 255}.
inline PremultipliedColor Premultiply(Color c) noexcept {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(Mul255(c.R, c.A)),
                                 static_cast<std::uint8_t>(Mul255(c.G, c.A)),
                                 static_cast<std::uint8_t>(Mul255(c.B, c.A)), c.A};
  PremultipliedColor p;
  std::memcpy(&p.Word, bytes, 4);
  p.Alpha = c.A;
  return p;
}

// Blends c at coverage / 255 over the n > 0 premultiplied RGBA pixels at p, source-over.
inline void BlendRun(std::uint8_t* p, int n, PremultipliedColor c,
                     std::uint32_t coverage) noexcept {
  const std::uint32_t src = coverage == 255 ? c.Word : ScaleBytes(c.Word, coverage);
  const std::uint32_t srcAlpha = coverage == 255 ? c.Alpha : Mul255(c.Alpha, coverage);
  if (n == 1) {  // most runs: the edge pixels
    std::uint32_t d;
    std::memcpy(&d, p, 4);
    d = src + ScaleBytes(d, 255 - srcAlpha);
    std::memcpy(p, &d, 4);
  } else if (srcAlpha == 255) {
    for (int i = 0; i < n; ++i)
      std::memcpy(p + std::size_t{4} * i, &src, 4);
  } else if (srcAlpha != 0) {
    const std::uint32_t inverse = 255 - srcAlpha;
    for (int i = 0; i < n; ++i) {
      std::uint32_t d;
      std::memcpy(&d, p + std::size_t{4} * i, 4);
      d = src + ScaleBytes(d, inverse);
      std::memcpy(p + std::size_t{4} * i, &d, 4);
    }
  }
}

}  // namespace tickmark::drawing
