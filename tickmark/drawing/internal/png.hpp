#pragma once
// PNG encoding of an RGBA image.
//
//   std::ofstream out("chart.png", std::ios::binary);
//   tickmark::drawing::EncodePNG(img, out);   // throws tickmark::Error if out fails

#include <ostream>

#include "tickmark/drawing/image.hpp"

namespace tickmark::drawing {

// Writes img as an 8-bit PNG to out and flushes it. The premultiplied pixels are written as
// straight colour; an image whose alpha is 255 everywhere is written as RGB without alpha.
// Scanlines are unfiltered and deflated at zlib's level 1: on chart images (large flat areas, thin
// anti-aliased lines) no PNG filter makes the output smaller or faster, and level 1 encodes about
// 3.5 times faster than level 6 for about 30% more bytes.
// Throws Error when out fails (or throws), when img's buffer does not match its size, or when
// libpng reports an error. Bytes may have been written to out before the failure.
void EncodePNG(const RGBAImage& img, std::ostream& out);

}  // namespace tickmark::drawing
