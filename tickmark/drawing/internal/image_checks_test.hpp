#pragma once
// Test helpers for looking at rendered images: decoding PNG bytes with libpng and counting painted
// pixels.

#include <gtest/gtest.h>
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tickmark/drawing/image.hpp"

namespace tickmark::testing {

// A PNG decoded to straight RGBA.
struct DecodedPng {
  bool Ok = false;  // both reading steps succeeded
  int Width = 0;
  int Height = 0;
  int ColorType = -1;                // from the IHDR chunk, -1 when too short to hold one
  std::vector<std::uint8_t> RGBA{};  // straight colour, four bytes a pixel, row by row
};

// Decodes png with libpng; fails the test (with libpng's message) when it cannot be read.
inline DecodedPng DecodePng(const std::string& png) {
  DecodedPng d;
  if (png.size() > 25) d.ColorType = static_cast<std::uint8_t>(png[25]);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    ADD_FAILURE() << "not a PNG: " << image.message;
    return d;
  }
  image.format = PNG_FORMAT_RGBA;
  d.RGBA.resize(PNG_IMAGE_SIZE(image));
  d.Ok = png_image_finish_read(&image, nullptr, d.RGBA.data(), 0, nullptr) != 0;
  if (!d.Ok) ADD_FAILURE() << "bad PNG: " << image.message;
  d.Width = static_cast<int>(image.width);
  d.Height = static_cast<int>(image.height);
  return d;
}

// The number of pixels with any alpha.
inline int PaintedPixels(const drawing::RGBAImage& img) {
  int n = 0;
  for (std::size_t i = 3; i < img.Pix.size(); i += 4)
    n += img.Pix[i] != 0;
  return n;
}

}  // namespace tickmark::testing
