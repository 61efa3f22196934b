/*
 * Checks Quoted against a table of inputs, limits and exact expected outputs, covering escaping,
 * control bytes, intact UTF-8 and cutting at the limit.
 */
#include "tickmark/internal/quoted.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tickmark::internal {
namespace {

TEST(Quoted, EscapesWhatATerminalWouldObeyAndCutsLongText) {
  struct Case {
    // A std::string with an explicit length keeps the embedded zero byte that a plain literal
    // would end at.
    std::string text;
    std::size_t limit;
    std::string expected;
  };
  const Case cases[] = {
      {"close", 80, "\"close\""},
      {"", 80, "\"\""},
      {"say \"hi\" \\ there", 80, "\"say \\\"hi\\\" \\\\ there\""},
      {std::string("a\0b", 3), 80, "\"a\\x00b\""},
      {"\x1b[2J\r\n\t\x7f", 80, "\"\\x1b[2J\\x0d\\x0a\\x09\\x7f\""},
      {"\xC2\x9B"
       "31m",
       80, "\"\\xc2\\x9b31m\""},                                         // C1 CSI
      {"caf\xC3\xA9 \xE2\x82\xAC", 80, "\"caf\xC3\xA9 \xE2\x82\xAC\""},  // text stays text
      {"abcdef", 3, "\"abc\xE2\x80\xA6\""},
      {"ab\xE2\x82\xAC", 3, "\"ab\xE2\x80\xA6\""},  // never half a character
      {std::string(1'000'000, 'x'), 4, "\"xxxx\xE2\x80\xA6\""},
  };
  for (const Case& c : cases) {
    // The failure message shows 20 bytes at most, because one input is a million characters long.
    EXPECT_EQ(Quoted(c.text, c.limit), c.expected) << c.text.substr(0, 20);
  }
}

}  // namespace
}  // namespace tickmark::internal
