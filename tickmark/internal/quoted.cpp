#include "tickmark/internal/quoted.hpp"

namespace tickmark::internal {
namespace {

void AppendHex(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 15];
}

// text with its control bytes as \xNN, and with quotes and backslashes escaped when asked.
std::string Escape(std::string_view text, bool quotes) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (quotes && (c == '"' || c == '\\')) {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      AppendHex(out, c);
    } else if (c1) {
      AppendHex(out, c);
      AppendHex(out, static_cast<unsigned char>(text[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string Quoted(std::string_view text, std::size_t limit) {
  return "\"" + Escaped(text, limit) + "\"";
}

std::string Escaped(std::string_view text, std::size_t limit) {
  std::size_t end = text.size();
  if (end > limit) {
    end = limit;
    // Back off to the start of a UTF-8 sequence so that the cut leaves no broken character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
      --end;
  }
  std::string out = Escape(text.substr(0, end), true);
  if (end < text.size()) out += "\xE2\x80\xA6";  // …
  return out;
}

std::string ControlsEscaped(std::string_view text) {
  return Escape(text, false);
}

}  // namespace tickmark::internal
