#include "tickmark/drawing/internal/png_scanline.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tickmark::drawing {
namespace {

// A row of opaque pixels whose bytes differ from pixel to pixel.
std::vector<std::uint8_t> OpaqueRow(int width) {
  std::vector<std::uint8_t> rgba(std::size_t{4} * width);
  for (std::size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 37 + 11);
  return rgba;
}

// Rows of every width around the eight-pixel vector steps and their tail: the scanline holds the
// filter byte and each pixel's colour in order; one pixel below full alpha anywhere in the row
// (in the vector part or the tail) makes it not opaque.
TEST(OpaqueScanline, PacksColoursAndFindsAnyTranslucentPixel) {
  for (const int width : {1, 2, 7, 8, 10, 11, 12, 18, 19, 20, 27, 64, 1024, 1031}) {
    const std::vector<std::uint8_t> rgba = OpaqueRow(width);
    std::vector<std::uint8_t> out(ScanlineBytes(width, true) + 1, 0xee);
    ASSERT_TRUE(OpaqueScanline(rgba.data(), width, out.data())) << width;
    EXPECT_EQ(out[0], 0) << width;
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(out[1 + 3 * x + c], rgba[4 * x + c]) << "width " << width << " pixel " << x;
      }
    }
    for (const int at : {0, width / 2, width - 3, width - 1}) {
      if (at < 0) continue;
      std::vector<std::uint8_t> translucent = rgba;
      translucent[4 * at + 3] = 254;
      EXPECT_FALSE(OpaqueScanline(translucent.data(), width, out.data()))
          << "width " << width << " pixel " << at;
    }
  }
}

}  // namespace
}  // namespace tickmark::drawing
