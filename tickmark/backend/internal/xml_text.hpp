#pragma once
// Escaping caller text for XML documents (the SVG back-ends), so that any text keeps the document
// well-formed.
//
//   std::string out;
//   tickmark::AppendXmlText(out, "a < b & c");        // "a &lt; b &amp; c"
//   tickmark::AppendXmlAttribute(out, "say \"hi\"");  // "say &quot;hi&quot;"
//
// Invalid UTF-8 becomes U+FFFD, and so does every character XML 1.0 cannot hold (control
// characters other than tab, line feed and carriage return, U+FFFE and U+FFFF).

#include <string>
#include <string_view>

namespace tickmark::internal {

// Whether XML 1.0 documents may hold c (surrogates never reach here: the decoder replaces them).
[[nodiscard]] bool IsXmlChar(char32_t c) noexcept;

// Appends a character XML may hold, as an entity reference for & < >.
void AppendXmlChar(std::string& out, char32_t c);

// Appends s as XML character data: & < > as entity references, everything else unchanged.
void AppendXmlText(std::string& out, std::string_view s);

// Appends s for a double-quoted attribute value: as AppendXmlText, and also the double quote as an
// entity reference and tab, line feed and carriage return as character references (a parser would
// otherwise turn them into spaces).
void AppendXmlAttribute(std::string& out, std::string_view s);

}  // namespace tickmark::internal
