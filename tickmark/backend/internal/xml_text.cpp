/*
 * Escapes text in one pass that both public append functions share. The loop moves unescaped ASCII
 * in bulk and decodes the rest, so a lambda sees only characters that have already passed or been
 * replaced by the XML check. The attribute lambda handles quotes and whitespace, then falls back
 * on AppendXmlChar.
 */
#include "tickmark/backend/internal/xml_text.hpp"

#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::internal {
namespace {

// Appends s with every byte of plain ASCII that needs no escaping copied in runs, and each other
// code point passed to escape(out, c) after the XML check.
template <class Escape>
void appendEscaped(std::string& out, std::string_view s, bool attribute, Escape&& escape) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t plain = i;
    while (plain < s.size()) {
      const auto b = static_cast<unsigned char>(s[plain]);
      // Tab, line feed and carriage return stop the run in text mode too, where AppendXmlChar then
      // writes them back unchanged.
      if (b >= 0x80 || b < 0x20 || b == '&' || b == '<' || b == '>' || (attribute && b == '"')) {
        break;
      }
      ++plain;
    }
    out.append(s.substr(i, plain - i));
    i = plain;
    if (i == s.size()) break;
    // Decoding moves i past the sequence, which is what advances the loop: in "a < b" the run "a "
    // leaves i at 2, and decoding '<' leaves it at 3.
    const char32_t c = util::DecodeUtf8(s, i);
    escape(out, IsXmlChar(c) ? c : util::kReplacementChar);
  }
}

}  // namespace

bool IsXmlChar(char32_t c) noexcept {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return c != 0xFFFE && c != 0xFFFF;
}

void AppendXmlChar(std::string& out, char32_t c) {
  if (c == '&') {
    out.append("&amp;");
  } else if (c == '<') {
    out.append("&lt;");
  } else if (c == '>') {
    out.append("&gt;");
  } else {
    util::AppendUtf8(out, c);
  }
}

void AppendXmlText(std::string& out, std::string_view s) {
  appendEscaped(out, s, false, [](std::string& o, char32_t c) { AppendXmlChar(o, c); });
}

void AppendXmlAttribute(std::string& out, std::string_view s) {
  // The true flag and this lambda belong together: with false, a double quote would be copied
  // inside a plain run and never reach the &quot; branch.
  appendEscaped(out, s, true, [](std::string& o, char32_t c) {
    if (c == '"') {
      o.append("&quot;");
    } else if (c == '\t') {
      o.append("&#9;");
    } else if (c == '\n') {
      o.append("&#10;");
    } else if (c == '\r') {
      o.append("&#13;");
    } else {
      AppendXmlChar(o, c);
    }
  });
}

}  // namespace tickmark::internal
