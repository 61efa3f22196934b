/*
 * Parses faulty JSON with simdjson's DOM parser to obtain its error code, then gives the same text
 * and code to LocateJsonSyntaxError and checks the line, column and message. One test covers kinds
 * of fault, the other the depth bound.
 */
#include "json_syntax.hpp"

#include <gtest/gtest.h>

namespace tickmark::cli {
namespace {

TEST(JsonSyntax, FaultsHaveTheirLineAndColumn) {
  struct Case {
    const char* name;
    std::string json;
    std::size_t line, column;
    std::string message;  // starts with
  };
  const std::string structure = "The JSON document has an improper structure";
  // Columns count characters, not bytes: the euro sign takes three bytes but one column, so
  // "Height" starts at 27, where a byte count would give 29.
  const Case cases[] = {
      {"missing comma", "{\"a\": 1\n \"b\": 2}", 2, 2, structure},
      {"missing comma after text in UTF-8", "{\"Title\": \"\u20ac\", \"Width\": 1 \"Height\": 2}",
       1, 27, structure},
      {"unclosed bracket", "\n\n  {\"a\": [1, 2}", 3, 14, structure},
      {"unclosed string", "{\"Title\": \"abc}", 1, 11, "A string is opened, but never closed"},
      {"unclosed string after an escaped quote", "[\"a\\\"b]", 1, 2,
       "A string is opened, but never closed"},
      {"trailing garbage", "{\"a\": 1} x", 1, 10, "Unexpected trailing content"},
      {"bad number", "{\"a\": 1.2.3}", 1, 7, "Problem while parsing a number"},
      {"bad number deep inside", "{\"a\": [1, 2],\n \"b\": {\"c\": [true, 1e999]}}", 2, 20,
       "Problem while parsing a number"},
      {"bad atom", "{\"a\": [1, 2], \"b\": {\"c\": [true, fals]}}", 1, 33,
       "Problem while parsing an atom"},
      {"a tab in a string has no place", "{\"a\": \"x\ty\"}", 0, 0,
       "Within strings, some characters must be escaped"},
  };
  for (const Case& c : cases) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    const simdjson::error_code error = parser.parse(c.json).get(root);
    // The text must really be refused, since the error code is an input to the call below.
    ASSERT_NE(error, simdjson::SUCCESS) << c.name;
    const JsonSyntaxFault f = LocateJsonSyntaxError(c.json, error, 64);
    EXPECT_EQ(f.line, c.line) << c.name;
    EXPECT_EQ(f.column, c.column) << c.name;
    EXPECT_EQ(f.message.substr(0, c.message.size()), c.message) << c.name << ": " << f.message;
  }
}

TEST(JsonSyntax, DeepNestingIsLocatedWithinTheDepthBound) {
  const std::string json = std::string(100000, '[') + "1" + std::string(99999, ']');
  simdjson::dom::parser parser;
  // Gives the DOM parser the same bound of 64 levels that is passed to LocateJsonSyntaxError. The
  // walk there enters 64 arrays and stops at the next bracket, in column 65, so its recursion
  // stays short despite the 100000 brackets.
  ASSERT_EQ(parser.allocate(json.size(), 64), simdjson::SUCCESS);
  simdjson::dom::element root;
  const simdjson::error_code error = parser.parse(json).get(root);
  ASSERT_NE(error, simdjson::SUCCESS);
  const JsonSyntaxFault f = LocateJsonSyntaxError(json, error, 64);
  EXPECT_EQ(f.line, 1u);
  EXPECT_EQ(f.column, 65u);  // the first array 65 levels deep
}

}  // namespace
}  // namespace tickmark::cli
