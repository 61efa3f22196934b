#pragma once
// An in-memory 8-bit RGBA image with premultiplied alpha, the raster back-end's picture.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tickmark::drawing {

// Width x Height pixels, row-major, 4 bytes a pixel in the order R, G, B, A, with the colour
// channels premultiplied by alpha. A new image is fully transparent.
//
// Guarantees: Width and Height are positive and Pix holds Width * Height * 4 bytes.
struct RGBAImage {
  // Size in pixels, and the RGBA bytes row by row.
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pix{};

  // Bytes per row.
  [[nodiscard]] std::size_t Stride() const noexcept { return static_cast<std::size_t>(Width) * 4; }
  // The first byte of pixel (x, y); no bounds check.
  [[nodiscard]] std::uint8_t* At(int x, int y) noexcept {
    return Pix.data() + static_cast<std::size_t>(y) * Stride() + static_cast<std::size_t>(x) * 4;
  }
  // The first byte of pixel (x, y), read-only; no bounds check.
  [[nodiscard]] const std::uint8_t* At(int x, int y) const noexcept {
    return Pix.data() + static_cast<std::size_t>(y) * Stride() + static_cast<std::size_t>(x) * 4;
  }
};

// The largest image the library allocates: 1 GiB of pixels. Larger sizes would exhaust memory
// long before anything could be drawn.
inline constexpr std::size_t kMaxImageBytes = std::size_t{1} << 30;

// A transparent image of the given size. Throws Error when a side is 0 or less, or when the image
// would need more than kMaxImageBytes.
[[nodiscard]] RGBAImage NewRGBAImage(int width, int height);

// Throws the Error NewRGBAImage(width, height) would throw, without allocating anything.
void CheckRGBAImageSize(int width, int height);

}  // namespace tickmark::drawing
