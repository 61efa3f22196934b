// Images built from fuzz bytes (flat areas, copied rows, noise, translucent and fully transparent
// pixels; sizes from one pixel to past the threaded-encoding threshold) encoded as PNG on one or
// more threads: libpng, reading the file to its end with every CRC and the Adler-32 checked, and
// stb_image must both decode it to the image's pixels.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "fuzz/fuzz_input.hpp"
#include "tickmark/drawing/image.hpp"
#include "tickmark/drawing/internal/png.hpp"
#include "tickmark/testing/png_readers_test_util.hpp"

namespace {

using tickmark::fuzz::FuzzInput;

// A premultiplied pixel: no colour channel above the alpha.
void Put(std::uint8_t* p, FuzzInput& in, bool opaque) {
  const std::uint8_t a = opaque ? 255 : in.Byte();
  for (int c = 0; c < 3; ++c)
    p[c] = std::min(in.Byte(), a);
  p[3] = a;
}

tickmark::drawing::RGBAImage Picture(FuzzInput& in) {
  // One image in sixteen is just past the size that is deflated on several threads.
  const bool large = in.Choice(16) == 0;
  const int width = large ? in.Int(512, 640) : in.Int(1, 160);
  const int height = large ? in.Int(512, 540) : in.Int(1, 120);
  const bool opaque = in.Bool();
  tickmark::drawing::RGBAImage img = tickmark::drawing::NewRGBAImage(width, height);
  std::uint8_t pixel[4];
  Put(pixel, in, opaque);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = img.At(0, y);
    switch (in.Choice(3)) {
      case 0:  // the row above (the flat pixel for the first) with a few changed pixels
        for (int x = 0; x < width; ++x)
          std::memcpy(row + 4 * x, y > 0 ? row + 4 * x - img.Stride() : pixel, 4);
        for (int k = in.Int(0, 4); k > 0; --k)
          Put(img.At(in.Int(0, width - 1), y), in, opaque);
        break;
      case 1:  // runs of one pixel
        for (int x = 0; x < width;) {
          const int n = std::min(width - x, in.Int(1, 300));
          Put(pixel, in, opaque);
          for (int i = 0; i < n; ++i)
            std::memcpy(row + 4 * (x + i), pixel, 4);
          x += n;
        }
        break;
      default:  // input bytes, the flat pixel when they run out
        for (int x = 0; x < width; ++x) {
          if (in.Empty()) {
            std::memcpy(row + 4 * x, pixel, 4);
          } else {
            Put(row + 4 * x, in, opaque);
          }
        }
    }
  }
  return img;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const tickmark::drawing::PNGEncodeOptions options{.Threads = in.Int(1, 4)};
  const tickmark::drawing::RGBAImage img = Picture(in);
  std::ostringstream out;
  tickmark::drawing::EncodePNG(img, out, options);
  const std::string png = out.str();

  const std::string fault = tickmark::testing_util::PngReadersDisagree(png);
  if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
  FUZZ_CHECK(fault.empty());
  const tickmark::testing_util::ReadPng read = tickmark::testing_util::ReadPngWithLibpng(png);
  FUZZ_CHECK(read.Width == img.Width && read.Height == img.Height);
  // Straight colour, premultiplied again, gives each pixel back.
  for (std::size_t i = 0; i < img.Pix.size(); i += 4) {
    const int a = img.Pix[i + 3];
    FUZZ_CHECK(read.RGBA[i + 3] == a);
    for (int c = 0; c < 3; ++c)
      FUZZ_CHECK(std::lround(read.RGBA[i + c] * a / 255.0) == img.Pix[i + c]);
  }
  return 0;
}
