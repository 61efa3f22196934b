#include "tickmark/font/internal/font_encoding.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tickmark::internal {
namespace {

TEST(FontEncoding, DecodesNameRecordsToUtf8) {
  struct Case {
    int platform, encoding;
    std::vector<unsigned char> bytes;
    std::string want;
  };
  const std::vector<Case> cases = {
      {3, 1, {0, 'R', 0, 'o'}, "Ro"},
      {3, 10, {0, 0xE9}, "\xC3\xA9"},
      {0, 3, {0x20, 0xAC}, "\xE2\x82\xAC"},
      {3, 1, {0xD8, 0x3D, 0xDE, 0x00}, "\xF0\x9F\x98\x80"},  // surrogate pair
      {3,
       1,
       {0xD8, 0x3D, 0, 'a'},
       "\xEF\xBF\xBD"
       "a"},                                         // unpaired high surrogate
      {3, 1, {0xDE, 0x00}, "\xEF\xBF\xBD"},          // lone low surrogate
      {3, 1, {0, 'a', 0x42}, "a\xEF\xBF\xBD"},       // odd trailing byte
      {3, 0, {0, 'S'}, "S"},                         // symbol names are UTF-16 too
      {1, 0, {'C', 'a', 'f', 0x8E}, "Caf\xC3\xA9"},  // Mac Roman
      {1, 0, {0xF0}, "\xEF\xA3\xBF"},                // Apple logo, U+F8FF
      {1, 1, {'x'}, ""},                             // Mac Japanese: not decoded
      {3, 2, {0, 'x'}, ""},                          // Windows ShiftJIS: not decoded
      {2, 0, {'x'}, ""},
      {3, 1, {}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeNameRecord(c.platform, c.encoding, c.bytes), c.want)
        << c.platform << "/" << c.encoding;
  }
}

TEST(FontEncoding, MacRomanKeepsAsciiAndMapsTheUpperHalf) {
  EXPECT_EQ(MacRomanToUnicode('A'), U'A');
  EXPECT_EQ(MacRomanToUnicode(0x80), U'\u00C4');
  EXPECT_EQ(MacRomanToUnicode(0xDB), U'\u20AC');
  EXPECT_EQ(MacRomanToUnicode(0xFF), U'\u02C7');
}

}  // namespace
}  // namespace tickmark::internal
