/*
 * Encodes small drawings, seeded noise and a single pixel to strings, decodes them again and
 * compares pixels, colour type and chunk layout with the source image. Images hold premultiplied
 * colour while a PNG holds straight colour, so translucent results are premultiplied again before
 * they are compared. Stream errors are provoked with stream buffers that run out of room or refuse
 * to flush, and each must surface as tickmark's Error.
 */
#include "tickmark/drawing/internal/png.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "tickmark/drawing/internal/image_checks_test.hpp"
#include "tickmark/drawing/internal/painter.hpp"
#include "tickmark/drawing/internal/rasterizer.hpp"
#include "tickmark/error.hpp"
#include "tickmark/testing/png_readers_test_util.hpp"

namespace tickmark::drawing {
namespace {

using testing::DecodePng;

std::string Encode(const RGBAImage& img) {
  std::ostringstream out;
  EncodePNG(img, out);
  return out.str();
}

// The rasterizer is shared by the shapes of a picture, so the outline is cleared once painted and
// the next shape starts afresh.
void FillRect(Rasterizer& r, RGBAPainter& p, double x0, double y0, double x1, double y1, Color c) {
  r.Start(ToFixed26(x0), ToFixed26(y0));
  r.Add(ToFixed26(x1), ToFixed26(y0));
  r.Add(ToFixed26(x1), ToFixed26(y1));
  r.Add(ToFixed26(x0), ToFixed26(y1));
  p.SetColor(c);
  r.Rasterize(p);
  r.Clear();
}

// A picture (40 x 30 unless asked bigger): a white background (unless transparent) with
// anti-aliased shapes over it.
RGBAImage Picture(bool background, int width = 40, int height = 30) {
  RGBAImage img = NewRGBAImage(width, height);
  RGBAPainter p(img);
  Rasterizer r(width, height);
  // Shapes are laid out on a 40 x 30 grid and stretched to the size asked: at 1000 x 700 a grid
  // unit is 25 pixels wide and about 23.3 high.
  const double sx = width / 40.0, sy = height / 30.0;
  const auto rect = [&](double x0, double y0, double x1, double y1, Color c) {
    FillRect(r, p, x0 * sx, y0 * sy, x1 * sx, y1 * sy, c);
  };
  if (background) rect(0, 0, 40, 30, ColorWhite);
  rect(3.5, 2.25, 20.5, 17.75, {0, 116, 217, 255});
  // Alpha 100 and edges between pixels give partial alpha when there is no background, which the
  // straight colour tests need.
  rect(10.3, 8.6, 35.1, 27.2, {255, 65, 54, 100});
  r.Start(ToFixed26(2 * sx), ToFixed26(28 * sy));
  r.Add(ToFixed26(38 * sx), ToFixed26(3 * sy));
  r.Add(ToFixed26(38.8 * sx), ToFixed26(4.5 * sy));
  p.SetColor({46, 204, 64, 200});
  r.Rasterize(p);
  return img;
}

TEST(EncodePNG, RoundTripsOpaqueImagesAsRGB) {
  const RGBAImage img = Picture(true);
  const std::string png = Encode(img);
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  const auto d = DecodePng(png);
  EXPECT_EQ(d.ColorType, PNG_COLOR_TYPE_RGB);
  ASSERT_EQ(d.Width, img.Width);
  ASSERT_EQ(d.Height, img.Height);
  // At alpha 255 premultiplied and straight colour are the same, so the bytes compare directly.
  EXPECT_EQ(d.RGBA, img.Pix);
}

TEST(EncodePNG, RoundTripsTransparentImagesAsStraightRGBA) {
  const RGBAImage img = Picture(false);
  const auto d = DecodePng(Encode(img));
  EXPECT_EQ(d.ColorType, PNG_COLOR_TYPE_RGB_ALPHA);
  ASSERT_EQ(d.RGBA.size(), img.Pix.size());
  int partial = 0;
  for (std::size_t i = 0; i < img.Pix.size(); i += 4) {
    const int a = img.Pix[i + 3];
    ASSERT_EQ(d.RGBA[i + 3], a) << "pixel " << i / 4;
    partial += a > 0 && a < 255;
    for (int c = 0; c < 3; ++c) {
      // Straight colour, premultiplied again, gives the pixel back.
      const int back = static_cast<int>(std::lround(d.RGBA[i + c] * a / 255.0));
      // Exact equality holds because straight colour is rounded to within half a step, and scaling
      // by a / 255 shrinks that error below one half. For 64 at alpha 128 the file holds 128, and
      // 128 * 128 / 255 = 64.25 rounds to 64.
      ASSERT_EQ(back, img.Pix[i + c]) << "pixel " << i / 4 << " channel " << c;
    }
  }
  // Keeps the test from passing on a picture with hardly any partly transparent pixels, the ones
  // that need the division.
  EXPECT_GT(partial, 100);
}

TEST(EncodePNG, UnpremultipliesHalfTransparentColours) {
  RGBAImage img = NewRGBAImage(2, 1);
  // 128 at alpha 128 becomes (128 * 255 + 64) / 128 = 255, and 64 becomes 128. The second pixel
  // has alpha 0, so its colour is dropped and zeros are written.
  const std::uint8_t pix[] = {128, 64, 0, 128, 10, 20, 30, 0};
  std::copy(std::begin(pix), std::end(pix), img.Pix.begin());
  const auto d = DecodePng(Encode(img));
  EXPECT_EQ(d.RGBA, (std::vector<std::uint8_t>{255, 128, 0, 128, 0, 0, 0, 0}));
}

// Premultiplied pixels seen through a PNG: straight colour premultiplied again.
std::vector<std::uint8_t> Premultiplied(const std::vector<std::uint8_t>& straight) {
  std::vector<std::uint8_t> p(straight.size());
  for (std::size_t i = 0; i < straight.size(); i += 4) {
    const int a = straight[i + 3];
    for (int c = 0; c < 3; ++c)
      p[i + c] = static_cast<std::uint8_t>(std::lround(straight[i + c] * a / 255.0));
    p[i + 3] = static_cast<std::uint8_t>(a);
  }
  return p;
}

// The chunk types of a PNG, in order; a chunk whose stored CRC is not zlib's CRC-32 of its type
// and data is listed as "<type> bad CRC".
std::vector<std::string> ChunkTypes(const std::string& png) {
  std::vector<std::string> types;
  const auto u32 = [&](std::size_t i) {
    const auto byte = [&](std::size_t k) {
      // Plain char may be signed; without this cast a byte of 0x80 or more would widen with its
      // high bits set.
      return std::uint32_t{static_cast<unsigned char>(png[i + k])};
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
  };
  // Starts after the 8-byte signature. A chunk takes 12 bytes besides its data: length, type and
  // CRC, 4 each. IHDR with 13 data bytes thus moves from 8 to 33.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t length = u32(at);
    // The loop condition keeps this subtraction from wrapping. A length running past the end stops
    // the walk, so a truncated file yields a list that does not end in IEND.
    if (length > png.size() - at - 12) break;
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    const bool sound = crc32(0, typeAndData, static_cast<uInt>(length + 4)) == u32(at + 8 + length);
    types.push_back(png.substr(at + 4, 4) + (sound ? "" : " bad CRC"));
    at += 12 + length;
  }
  return types;
}

TEST(EncodePNG, RoundTripsLongStreamsStripesAndLateTransparency) {
  // Noise compresses to more than one IDAT chunk; a single translucent pixel in the last row
  // turns an otherwise opaque image into RGBA after all its other rows were compressed as RGB.
  // With threads, each stripe is a piece of the one zlib stream.
  RGBAImage noise = NewRGBAImage(700, 600);
  // A fixed seed gives the same noise on each run. The top byte is taken because the low bits of
  // such a generator repeat after short periods.
  std::uint32_t seed = 1;
  for (std::size_t i = 0; i < noise.Pix.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    noise.Pix[i] = (i % 4 == 3) ? 255 : static_cast<std::uint8_t>(seed >> 24);
  }
  const auto translucentLastPixel = [](RGBAImage img) {
    img.Pix[img.Pix.size() - 1] = 128;
    // Colour 100 stays below alpha 128, as premultiplied colour must. It is stored as 199, and 199
    // * 128 / 255 rounds back to 100.
    std::fill(img.Pix.end() - 4, img.Pix.end() - 1, 100);
    return img;
  };
  const RGBAImage late = translucentLastPixel(Picture(true));
  const RGBAImage lateNoise = translucentLastPixel(noise);
  const RGBAImage big = Picture(true, 1000, 700);
  const RGBAImage bigAlpha = Picture(false, 700, 600);
  RGBAImage dot = NewRGBAImage(1, 1);
  dot.Pix = {10, 20, 30, 255};
  struct Case {
    const char* name;
    const RGBAImage* img;
    int threads;
    int colorType;
    int idatChunks;  // at least
  };
  // One-thread noise has 600 scanlines of 2101 bytes, 1260600 in all, above the 1048576 an IDAT
  // chunk may hold. With threads, chunks never span stripes, so noise yields at least one per
  // stripe. The dot is below kParallelPNGMinPixels and stays on one thread whatever is asked. 700
  // rows over 8 threads and 600 over 7 give stripes of unequal height.
  for (const Case& c :
       {Case{"noise", &noise, 1, PNG_COLOR_TYPE_RGB, 2},
        Case{"late", &late, 1, PNG_COLOR_TYPE_RGB_ALPHA, 1},
        Case{"dot", &dot, 1, PNG_COLOR_TYPE_RGB, 1},
        Case{"dot, 4 threads", &dot, 4, PNG_COLOR_TYPE_RGB, 1},
        Case{"noise, 3 threads", &noise, 3, PNG_COLOR_TYPE_RGB, 3},
        Case{"late noise, 4 threads", &lateNoise, 4, PNG_COLOR_TYPE_RGB_ALPHA, 4},
        Case{"picture, 2 threads", &big, 2, PNG_COLOR_TYPE_RGB, 1},
        Case{"picture, 5 threads", &big, 5, PNG_COLOR_TYPE_RGB, 1},
        Case{"picture, 8 threads", &big, 8, PNG_COLOR_TYPE_RGB, 1},
        Case{"transparent picture, 7 threads", &bigAlpha, 7, PNG_COLOR_TYPE_RGB_ALPHA, 1}}) {
    std::ostringstream out;
    EncodePNG(*c.img, out, {.Threads = c.threads});
    const std::string png = out.str();
    const auto d = DecodePng(png);
    EXPECT_EQ(d.ColorType, c.colorType) << c.name;
    EXPECT_EQ(Premultiplied(d.RGBA), c.img->Pix) << c.name;
    const auto chunks = ChunkTypes(png);
    ASSERT_GE(chunks.size(), 3u) << c.name;
    EXPECT_EQ(chunks.front(), "IHDR") << c.name;
    EXPECT_EQ(chunks.back(), "IEND") << c.name;
    EXPECT_GE(std::count(chunks.begin(), chunks.end(), "IDAT"), c.idatChunks) << c.name;
    // An empty IEND chunk has one possible encoding.
    EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12))
        << c.name;
    EXPECT_EQ(testing_util::PngReadersDisagree(png), "") << c.name;
  }
}

// A stream buffer that accepts a fixed number of bytes and then fails.
class LimitedBuffer final : public std::streambuf {
 public:
  explicit LimitedBuffer(std::size_t limit) : left_(limit) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (left_ == 0) return traits_type::eof();
    --left_;
    return c;
  }
  // Takes what still fits and discards it. A count below n makes ostream::write set badbit, which
  // is how the encoder learns of the failure.
  std::streamsize xsputn(const char*, std::streamsize n) override {
    const auto k = std::min<std::streamsize>(n, static_cast<std::streamsize>(left_));
    left_ -= static_cast<std::size_t>(k);
    return k;
  }

 private:
  std::size_t left_;
};

// Fails only when flushed.
class FailingSyncBuffer final : public std::stringbuf {
 protected:
  // Writes succeed into the string, so only the encoder's check of its final flush can notice
  // this.
  int sync() override { return -1; }
};

TEST(EncodePNG, StreamFailuresAreErrors) {
  const RGBAImage img = Picture(true);
  const std::size_t size = Encode(img).size();
  // The limits stop at different writes: 0 at the signature, 8 right after it, 40 one byte before
  // the end of the first IDAT chunk's length and type (8 + 25 + 8 = 41), and size - 1 at the last
  // CRC byte.
  for (std::size_t limit : {std::size_t{0}, std::size_t{8}, std::size_t{40}, size / 2, size - 1}) {
    for (bool exceptions : {false, true}) {
      LimitedBuffer buf(limit);
      std::ostream out(&buf);
      // The stream now throws its own exception from write; the encoder must turn it into the same
      // Error.
      if (exceptions) out.exceptions(std::ios::badbit | std::ios::failbit);
      try {
        EncodePNG(img, out);
        ADD_FAILURE() << "no error after " << limit << " bytes";
      } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "EncodePNG: cannot write to the output stream") << limit;
      }
    }
  }
  FailingSyncBuffer sync;
  std::ostream flushFails(&sync);
  EXPECT_THROW(EncodePNG(img, flushFails), Error);

  std::ostringstream failed;
  failed.setstate(std::ios::failbit);
  EXPECT_THROW(EncodePNG(img, failed), Error);

  // Room for exactly the encoded size must be enough, which shows that the limits above fail for
  // lack of room alone.
  LimitedBuffer exact(size);
  std::ostream fits(&exact);
  EXPECT_NO_THROW(EncodePNG(img, fits));
}

TEST(EncodePNG, RefusesImagesWhoseBufferDoesNotMatch) {
  RGBAImage shortBuffer = NewRGBAImage(4, 4);
  shortBuffer.Pix.pop_back();
  RGBAImage empty;
  for (const RGBAImage* img : {&shortBuffer, &empty}) {
    std::ostringstream out;
    try {
      EncodePNG(*img, out);
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "EncodePNG: the image's pixel buffer does not match its size");
    }
    // The size check comes before the first write, so a refused image leaves the stream untouched.
    EXPECT_TRUE(out.str().empty());
  }
}

}  // namespace
}  // namespace tickmark::drawing
