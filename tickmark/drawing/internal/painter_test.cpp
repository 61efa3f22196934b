/*
 * Checks how spans of coverage become pixels: blending a colour over what the image already holds,
 * clipping spans to the image, and painting the coverage of a rasterized outline. In each test a
 * painter is bound to an image and given a colour, then receives spans from the test itself or
 * from Rasterizer, and the image is read back through PixelAt. Expected bytes are compared
 * exactly, so the rounding of the blend is pinned along with its formula.
 */
#include "tickmark/drawing/internal/painter.hpp"

#include <gtest/gtest.h>

#include <array>

#include "tickmark/drawing/image.hpp"
#include "tickmark/drawing/internal/rasterizer.hpp"

namespace tickmark::drawing {
namespace {

using Pixel = std::array<int, 4>;

// Widens the bytes to int, so pixels compare directly with the tables below and print as numbers
// when an expectation fails.
Pixel PixelAt(const RGBAImage& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

TEST(RGBAPainter, BlendsSourceOverInProportionToCoverage) {
  struct Case {
    const char* name;
    Pixel dst;  // premultiplied
    Color color;
    int coverage;
    Pixel want;  // premultiplied
  };
  // To work a case by hand, scale the colour's alpha by coverage / 255, then keep (255 - alpha) /
  // 255 of the destination. Half transparent blue at coverage 128 has alpha 128 * 128 / 255 = 64,
  // so white keeps 191 in red and green, and blue is 64 + 191 = 255.
  const Case cases[] = {
      {"opaque over white", {255, 255, 255, 255}, {255, 0, 0, 255}, 255, {255, 0, 0, 255}},
      {"opaque over white, half covered",
       {255, 255, 255, 255},
       {255, 0, 0, 255},
       128,
       {255, 127, 127, 255}},
      {"half transparent over white",
       {255, 255, 255, 255},
       {255, 0, 0, 128},
       255,
       {255, 127, 127, 255}},
      {"half transparent over white, half covered",
       {255, 255, 255, 255},
       {0, 0, 255, 128},
       128,
       {191, 191, 255, 255}},
      {"opaque over transparent", {0, 0, 0, 0}, {10, 20, 30, 255}, 255, {10, 20, 30, 255}},
      {"opaque over transparent, half covered",
       {0, 0, 0, 0},
       {255, 0, 0, 255},
       128,
       {128, 0, 0, 128}},
      {"half transparent over transparent",
       {0, 0, 0, 0},
       {255, 255, 255, 128},
       255,
       {128, 128, 128, 128}},
      {"half transparent over half transparent",
       {0, 128, 0, 128},
       {0, 0, 255, 128},
       255,
       {0, 64, 128, 192}},
      {"opaque over half transparent", {0, 128, 0, 128}, {0, 0, 255, 255}, 255, {0, 0, 255, 255}},
      {"transparent colour", {1, 2, 3, 4}, {255, 255, 255, 0}, 255, {1, 2, 3, 4}},
      {"faint coverage", {255, 255, 255, 255}, {0, 0, 0, 255}, 1, {254, 254, 254, 255}},
  };
  for (const Case& c : cases) {
    // A one-pixel span and a longer one take different paths.
    RGBAImage img = NewRGBAImage(8, 1);
    for (int x = 0; x < 8; ++x) {
      for (int i = 0; i < 4; ++i)
        img.At(x, 0)[i] = static_cast<std::uint8_t>(c.dst[i]);
    }
    RGBAPainter painter(img);
    painter.SetColor(c.color);
    const auto alpha = static_cast<std::uint8_t>(c.coverage);
    // A span is row, first x, end x and coverage, with the end excluded. These two cover x = 1 and
    // x = 3 to 6, so pixels 0, 2 and 7 reveal a write outside a span.
    const Span spans[] = {{0, 1, 2, alpha}, {0, 3, 7, alpha}};
    painter.Paint(spans, true);
    for (int x = 0; x < 8; ++x) {
      const bool painted = x == 1 || (x >= 3 && x < 7);
      EXPECT_EQ(PixelAt(img, x, 0), painted ? c.want : c.dst) << c.name << " at " << x;
    }
  }
}

TEST(RGBAPainter, ClipsSpansToTheImage) {
  RGBAImage img = NewRGBAImage(4, 3);
  RGBAPainter painter(img);
  painter.SetColor(ColorBlack);
  const Span spans[] = {
      {-1, 0, 4, 255},    // above
      {3, 0, 4, 255},     // below
      {0, -100, 2, 255},  // starts left of the image
      {1, 3, 1000, 255},  // ends right of it
      {2, 3, 1, 255},     // empty
      {2, 5, 9, 255},     // right of it
  };
  painter.Paint(spans, true);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      // The span from -100 to 2 is cut to x = 0 and 1, the one from 3 to 1000 to x = 3. Row 2
      // stays blank because its spans are reversed or start past the width of 4.
      const bool painted = (y == 0 && x < 2) || (y == 1 && x == 3);
      EXPECT_EQ(PixelAt(img, x, y)[3], painted ? 255 : 0) << x << ", " << y;
    }
  }
}

TEST(RGBAPainter, PaintsWhatTheRasterizerCovers) {
  RGBAImage img = NewRGBAImage(6, 6);
  RGBAPainter painter(img);
  painter.SetColor({0, 0, 255, 255});
  Rasterizer r(6, 6);
  r.Start(ToFixed26(1), ToFixed26(1));
  r.Add(ToFixed26(4.5), ToFixed26(1));
  r.Add(ToFixed26(4.5), ToFixed26(4));
  r.Add(ToFixed26(1), ToFixed26(4));
  r.Rasterize(painter);
  EXPECT_EQ(PixelAt(img, 2, 2), (Pixel{0, 0, 255, 255}));
  // Column 4 runs from x = 4 to 5 and the right edge lies at 4.5, so half the pixel is covered.
  EXPECT_EQ(PixelAt(img, 4, 2), (Pixel{0, 0, 128, 128}));
  EXPECT_EQ(PixelAt(img, 5, 2), (Pixel{0, 0, 0, 0}));
  // Row 4 begins at y = 4, exactly on the bottom edge, so it gets no coverage.
  EXPECT_EQ(PixelAt(img, 2, 4), (Pixel{0, 0, 0, 0}));
}

}  // namespace
}  // namespace tickmark::drawing
