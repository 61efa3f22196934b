/*
 * Checks the decoder against valid, truncated, overlong, surrogate and out-of-range input, then
 * the decode and encode round trip, and last the saturating conversion from double to integer
 * types.
 */
#include "tickmark/util/internal/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tickmark/util/internal/convert.hpp"

namespace tickmark::util {
namespace {

// Keeps one element per decoded code point, so a case also checks how many replacements come out.
std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  ForEachCodePoint(s, [&](char32_t c) { out.push_back(c); });
  return out;
}

TEST(Utf8, DecodesValidAndReplacesEachInvalidByte) {
  struct Case {
    std::string in;
    std::vector<char32_t> want;
  };
  // F4 90 80 80 computes to 0x110000 and is refused; its three continuation bytes are then refused
  // one at a time as leads, which makes four replacements.
  const std::vector<Case> cases = {
      {"", {}},
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9", {0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xFF", {kReplacementChar}},
      {"\xC3", {kReplacementChar}},                                        // truncated
      {"\xE2\x82", {kReplacementChar, kReplacementChar}},                  // truncated
      {"\xC0\xAF", {kReplacementChar, kReplacementChar}},                  // overlong
      {"\xED\xA0\x80", {kReplacementChar, kReplacementChar, kReplacementChar}},  // surrogate
      {"\xF4\x90\x80\x80", {kReplacementChar, kReplacementChar, kReplacementChar,
                            kReplacementChar}},  // above U+10FFFF
      {"a\x80z", {'a', kReplacementChar, 'z'}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.in), c.want) << "input: " << c.in;
}

TEST(Utf8, SanitizeRoundTripsValidText) {
  EXPECT_EQ(SanitizeUtf8("h\xC3\xA9llo"), "h\xC3\xA9llo");
  EXPECT_EQ(SanitizeUtf8("a\xFFz"), "a\xEF\xBF\xBDz");
}

TEST(Convert, TruncSaturatesAndMapsNaNToZero) {
  EXPECT_EQ(Trunc<int>(2.9), 2);
  EXPECT_EQ(Trunc<int>(-2.9), -2);
  EXPECT_EQ(Trunc<int>(1e300), std::numeric_limits<int>::max());
  EXPECT_EQ(Trunc<int>(-1e300), std::numeric_limits<int>::min());
  EXPECT_EQ(Trunc<int>(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
  EXPECT_EQ(Trunc<int>(std::nan("")), 0);
  // The 64-bit maximum is about 9.22e18, so 9.3e18 lies just beyond it and must saturate.
  EXPECT_EQ(Trunc<std::int64_t>(9.3e18), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Trunc<std::int64_t>(-9.3e18), std::numeric_limits<std::int64_t>::min());
  // An unsigned target clamps a negative value to 0 instead of wrapping round to 255.
  EXPECT_EQ(Trunc<std::uint8_t>(-1.0), 0);
  EXPECT_EQ(Trunc<std::uint8_t>(300.0), 255);
}

}  // namespace
}  // namespace tickmark::util
