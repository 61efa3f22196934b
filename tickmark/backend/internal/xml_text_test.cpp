/*
 * Checks both escaping functions against one table, where each row gives an input with its
 * expected text and attribute forms. The two differ only for double quotes, tabs and line breaks.
 */
#include "tickmark/backend/internal/xml_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tickmark::internal {
namespace {

TEST(XmlText, EscapesMarkupAndReplacesWhatXmlCannotHold) {
  struct Case {
    std::string in, text, attribute;
  };
  // The NUL row passes its length, 5, because building the string from the bare literal would stop
  // at the NUL and drop the '!'. The row with two invalid bytes expects two replacement
  // characters, one for each byte.
  const std::vector<Case> cases = {
      {"plain ASCII", "plain ASCII", "plain ASCII"},
      {"a < b & c > d", "a &lt; b &amp; c &gt; d", "a &lt; b &amp; c &gt; d"},
      {"say \"hi\" 'x'", "say \"hi\" 'x'", "say &quot;hi&quot; 'x'"},
      {"t\tn\nr\r", "t\tn\nr\r", "t&#9;n&#10;r&#13;"},
      {"\x01 bell\x1f", "\xef\xbf\xbd bell\xef\xbf\xbd", "\xef\xbf\xbd bell\xef\xbf\xbd"},
      {"bad \xff\xc0", "bad \xef\xbf\xbd\xef\xbf\xbd", "bad \xef\xbf\xbd\xef\xbf\xbd"},
      {"\xef\xbf\xbe noncharacter", "\xef\xbf\xbd noncharacter", "\xef\xbf\xbd noncharacter"},
      {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac",
       "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"},
      {std::string("nul\0!", 5), "nul\xef\xbf\xbd!", "nul\xef\xbf\xbd!"},
  };
  for (const Case& c : cases) {
    // Starting from "[" shows that the functions append and leave existing output intact.
    std::string text = "[", attribute = "[";
    AppendXmlText(text, c.in);
    AppendXmlAttribute(attribute, c.in);
    EXPECT_EQ(text, "[" + c.text) << c.in;
    EXPECT_EQ(attribute, "[" + c.attribute) << c.in;
  }
}

}  // namespace
}  // namespace tickmark::internal
