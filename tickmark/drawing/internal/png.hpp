#pragma once
// PNG encoding of an RGBA image.
//
//   std::ofstream out("chart.png", std::ios::binary);
//   tickmark::drawing::EncodePNG(img, out);   // throws tickmark::Error if out fails

#include <cstdint>
#include <ostream>

#include "tickmark/drawing/image.hpp"
#include "tickmark/drawing/internal/rgba_rows.hpp"

namespace tickmark::drawing {

// Writes img as an 8-bit PNG to out and flushes it. The premultiplied pixels are written as
// straight colour; an image whose alpha is 255 everywhere is written as RGB without alpha.
// Scanlines are unfiltered and deflated by an encoder made for chart images (large flat areas, thin
// anti-aliased lines), which looks for repeats one row above and one pixel to the left first (what
// the Up and Sub filters would expose). It is about 3 times as fast as zlib's fastest level and its
// files are 10-25% smaller. The compressed image is held in memory and written once complete.
// Throws Error when out fails (or throws) or when img's buffer does not match its size. Bytes may
// have been written to out before the failure.
void EncodePNG(const RGBAImage& img, std::ostream& out);

// Images of at least this many pixels are deflated on PNGEncodeOptions::Threads threads. Measured:
// a 512 x 200 chart crop encodes slower on 2 threads than on one, the 1024 x 400 chart faster.
inline constexpr std::int64_t kParallelPNGMinPixels = 512 * 512;

// How EncodePNG may use extra threads.
struct PNGEncodeOptions {
  // Threads deflating horizontal stripes of the image at once, the calling thread among them
  // (at most 64, and at most one per row). 1, the default, runs on the calling thread alone; more
  // starts Threads - 1 threads for each image of at least kParallelPNGMinPixels pixels. Each
  // stripe starts its own deflate dictionary from the row above it, so the file is slightly larger
  // than the one-thread file; it decodes to the same pixels.
  int Threads = 1;
};

// EncodePNG with options.
void EncodePNG(const RGBAImage& img, std::ostream& out, const PNGEncodeOptions& options);

// EncodePNG of a picture read row by row: each stripe reads its rows (and the rows above it that
// its deflate dictionary starts from) once, top to bottom, or twice when the picture turns out not
// to be opaque. Throws Error when out fails or a side of the picture is 0 or less.
void EncodePNG(const RGBARows& rows, std::ostream& out, const PNGEncodeOptions& options);

}  // namespace tickmark::drawing
