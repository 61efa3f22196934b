#pragma once
// PNG scanlines from premultiplied RGBA rows: a filter byte of 0 (none), then the pixels as
// straight colour.

#include <cstddef>
#include <cstdint>

namespace tickmark::drawing {

// The bytes of an unfiltered scanline of width pixels, filter byte included: 3 per pixel when
// rgb, else 4.
[[nodiscard]] constexpr std::size_t ScanlineBytes(int width, bool rgb) noexcept {
  return 1 + static_cast<std::size_t>(width) * (rgb ? 3 : 4);
}

// Writes the RGB scanline of width premultiplied pixels (width >= 1) to out, which must hold
// ScanlineBytes(width, true) + 1 bytes (one byte of slack lets each pixel be copied as a word).
// Returns false when a pixel of the row is not opaque; out then holds no usable scanline.
bool OpaqueScanline(const std::uint8_t* rgba, int width, std::uint8_t* out) noexcept;

// Writes the straight RGBA scanline of width premultiplied pixels to out, which must hold
// ScanlineBytes(width, false) bytes.
void AlphaScanline(const std::uint8_t* rgba, int width, std::uint8_t* out) noexcept;

}  // namespace tickmark::drawing
