#include "tickmark/drawing/color.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tickmark::drawing {
namespace {

std::string show(Color c) {
  return std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B) + "," +
         std::to_string(c.A);
}

TEST(Color, FromHexReadsShortAndLongForms) {
  struct Case {
    std::string hex;
    Color want;
  };
  const Case cases[] = {
      {"fff", {255, 255, 255, 255}},
      {"FfF", {255, 255, 255, 255}},
      {"08c", {0, 136, 204, 255}},
      {"0074d9", {0, 116, 217, 255}},
      {"0074D9", {0, 116, 217, 255}},
      {"0074d9ff", {0, 116, 217, 255}},  // characters past the sixth are ignored
      {"0074d900", {0, 116, 217, 255}},
      {"zz74d9", {0, 116, 217, 255}},  // an invalid group gives 0
      {"00740z", {0, 116, 0, 255}},
      {"#0074d9", {0, 7, 77, 255}},  // '#' is read as part of the first group
      {"#fff", {0, 0, 0, 0}},        // four characters: neither form
      {"-f0000", {241, 0, 0, 255}},  // signed group: -15, low 8 bits
      {"+f0000", {15, 0, 0, 255}},
      {"--0000", {0, 0, 0, 255}},
      {"f-f-f-", {0, 0, 0, 255}},  // a sign must lead its group
      {"x0g", {0, 0, 0, 255}},     // short form: invalid digits give 0
      {"-1f", {0, 17, 255, 255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorFromHex(c.hex), c.want)
        << '"' << c.hex << "\" gave " << show(ColorFromHex(c.hex));
  }
}

TEST(Color, FromHexOfOtherLengthsIsTheZeroColorAndStaysInsideTheText) {
  // A longer buffer whose tail must never be read: only the view's length counts.
  const std::string buffer = "abcdef";
  for (std::size_t n : {0, 1, 2, 4, 5}) {
    const std::string_view text(buffer.data(), n);
    EXPECT_TRUE(ColorFromHex(text).IsZero()) << n << " characters";
  }
  EXPECT_EQ(ColorFromHex(std::string_view(buffer.data(), 3)), (Color{170, 187, 204, 255}));
  EXPECT_TRUE(ColorFromHex(std::string_view()).IsZero());
}

TEST(Color, RGBAIsPremultipliedAndSixteenBit) {
  struct Case {
    Color c;
    RGBA16 want;
  };
  const Case cases[] = {
      {{255, 255, 255, 255}, {65535, 65535, 65535, 65535}},
      {{255, 0, 0, 128}, {32896, 0, 0, 32896}},  // 255 * 128/255 = 128, then * 257
      {{0, 116, 217, 255}, {0, 116 * 257, 217 * 257, 65535}},
      {{200, 100, 50, 0}, {0, 0, 0, 0}},
      {{10, 20, 30, 51}, {2 * 257, 4 * 257, 6 * 257, 51 * 257}},
  };
  for (const Case& c : cases) {
    const RGBA16 got = c.c.RGBA();
    EXPECT_EQ(got, c.want) << show(c.c) << " gave " << got.R << "," << got.G << "," << got.B << ","
                           << got.A;
  }
}

TEST(Color, FromAlphaMixedRGBAInvertsRGBAOfOpaqueColors) {
  for (int v = 0; v < 256; ++v) {
    const auto u = static_cast<std::uint8_t>(v);
    const Color c{u, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2), 255};
    const RGBA16 m = c.RGBA();
    EXPECT_EQ(ColorFromAlphaMixedRGBA(m.R, m.G, m.B, m.A), c) << show(c);
  }
  EXPECT_TRUE(ColorFromAlphaMixedRGBA(0, 0, 0, 0).IsZero());
  // A zero alpha gives no colour whatever the channels (the quotients are infinite).
  EXPECT_TRUE(ColorFromAlphaMixedRGBA(65535, 1234, 1, 0).IsZero());
  // Half-transparent red: 32896 / (32896 / 255) = 255, alpha 32896 | 128 -> low byte 128.
  EXPECT_EQ(ColorFromAlphaMixedRGBA(32896, 0, 0, 32896), (Color{255, 0, 0, 128}));
  // Nonsense channels larger than the alpha keep their low 8 bits and never overflow.
  const Color odd = ColorFromAlphaMixedRGBA(0xffffffff, 0xffffffff, 0xffffffff, 1);
  EXPECT_EQ(odd.A, 1);
}

TEST(Color, StringPrintsAlphaAsAFractionWithOneDecimal) {
  struct Case {
    Color c;
    std::string want;
  };
  const Case cases[] = {
      {{255, 255, 255, 255}, "rgba(255,255,255,1.0)"},
      {{0, 0, 0, 0}, "rgba(0,0,0,0.0)"},
      {{0, 116, 217, 128}, "rgba(0,116,217,0.5)"},
      {{1, 2, 3, 64}, "rgba(1,2,3,0.3)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.c.String(), c.want);
}

TEST(Color, PredicatesAndWithAlpha) {
  EXPECT_TRUE(Color{}.IsZero());
  EXPECT_TRUE(ColorTransparent.IsZero());
  EXPECT_FALSE(ColorBlack.IsZero());
  EXPECT_FALSE((Color{0, 0, 1, 0}).IsZero());
  EXPECT_TRUE((Color{0, 0, 1, 0}).IsTransparent());
  EXPECT_FALSE(ColorRed.IsTransparent());
  EXPECT_EQ(ColorBlue.WithAlpha(7), (Color{0, 0, 255, 7}));
  EXPECT_EQ(ColorWhite, (Color{255, 255, 255, 255}));
  EXPECT_EQ(ColorBlack, (Color{0, 0, 0, 255}));
  EXPECT_EQ(ColorRed, (Color{255, 0, 0, 255}));
}

}  // namespace
}  // namespace tickmark::drawing
