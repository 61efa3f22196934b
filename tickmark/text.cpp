/*
 * Wraps text to a pixel width and measures the resulting block of lines. Both wrappers write the
 * style to the renderer before measuring, since widths depend on its font, then grow a line one
 * code point at a time and measure it before accepting the character. Line feeds force a break
 * whatever the width.
 */
#include "tickmark/text.hpp"

#include <algorithm>

#include "tickmark/util/utf8.hpp"

namespace tickmark::Text {
namespace {

// Reaching the width already counts as too wide: at 7 pixels a character, a width of 70 holds nine
// characters, not ten.
bool MeasuresAtLeast(Renderer& r, const std::string& s, std::int64_t width) {
  return r.MeasureText(s).Width() >= width;
}

// The characters after the last break form the last line; an empty remainder (the text ended in a
// line feed) adds no line, unless there is no line at all.
std::vector<std::string> AppendLast(std::vector<std::string> lines, std::string text) {
  if (lines.empty() || !text.empty()) lines.push_back(std::move(text));
  return lines;
}

}  // namespace

std::vector<std::string> WrapFit(Renderer& r, std::string_view value, std::int64_t width,
                                 const Style& style) {
  switch (style.TextWrap) {
    case TextWrapWord:
      return WrapFitWord(r, value, width, style);
    case TextWrapRune:
      return WrapFitRune(r, value, width, style);
    default:
      // The text stays whole, line feeds included, and width is ignored.
      return {std::string(value)};
  }
}

std::vector<std::string> WrapFitWord(Renderer& r, std::string_view value, std::int64_t width,
                                     const Style& style) {
  style.WriteToRenderer(r);
  std::vector<std::string> output;
  std::string line;  // the words accepted for the current line, with the spaces after them
  std::string word;  // the word being read
  std::string candidate;
  std::string c;
  for (std::size_t i = 0; i < value.size();) {
    // DecodeUtf8 moves i past the character, which is why the loop header has no step.
    const char32_t cp = util::DecodeUtf8(value, i);
    if (cp == U'\n') {
      output.push_back(line + word);
      line.clear();
      word.clear();
      continue;
    }
    c.clear();
    util::AppendUtf8(c, cp);
    candidate.assign(line).append(word).append(c);
    // With 7-pixel characters and width 28, "ab cd" breaks at c, as "ab c" measures 28: "ab" is
    // output and "cd" becomes the next line.
    if (MeasuresAtLeast(r, candidate, width)) {
      // The word that did not fit opens the next line, and c stays with it.
      output.push_back(Trim(line));
      line = std::move(word);
      word = c;
      continue;
    }
    if (cp == U' ' || cp == U'\t') {
      // The space is kept so that later words are measured after it; Trim drops it if the line
      // breaks here.
      line.append(word).append(c);
      word.clear();
    } else {
      word.append(c);
    }
  }
  // Pushed even when empty and without trimming, so "a\n" gives "a" and "", where WrapFitRune
  // gives just "a".
  output.push_back(line + word);
  return output;
}

std::vector<std::string> WrapFitRune(Renderer& r, std::string_view value, std::int64_t width,
                                     const Style& style) {
  style.WriteToRenderer(r);
  std::vector<std::string> output;
  std::string line;
  std::string candidate;
  for (std::size_t i = 0; i < value.size();) {
    const char32_t cp = util::DecodeUtf8(value, i);
    if (cp == U'\n') {
      output.push_back(std::move(line));
      // A moved-from string has unspecified contents, so it is cleared before reuse.
      line.clear();
      continue;
    }
    candidate = line;
    util::AppendUtf8(candidate, cp);
    if (MeasuresAtLeast(r, candidate, width)) {
      output.push_back(std::move(line));
      line.clear();
      // The overflowing character is accepted unmeasured, so the loop advances even when one
      // character alone is too wide.
      util::AppendUtf8(line, cp);
    } else {
      line = std::move(candidate);
    }
  }
  return AppendLast(std::move(output), std::move(line));
}

std::string Trim(std::string_view value) {
  constexpr std::string_view kSpace = " \t\n\r";
  const std::size_t first = value.find_first_not_of(kSpace);
  // Empty or all-blank input ends here, before the substring arithmetic.
  if (first == std::string_view::npos) return {};
  const std::size_t last = value.find_last_not_of(kSpace);
  return std::string(value.substr(first, last - first + 1));
}

Box MeasureLines(Renderer& r, const std::vector<std::string>& lines, const Style& style) {
  style.WriteTextOptionsToRenderer(r);
  Box out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Box lb = r.MeasureText(lines[i]);
    out.Right = std::max(out.Right, lb.Right);
    out.Bottom += lb.Height();
    if (i + 1 < lines.size()) out.Bottom += style.GetTextLineSpacing();
  }
  return out;
}

}  // namespace tickmark::Text
