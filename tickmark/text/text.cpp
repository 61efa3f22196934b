#include "tickmark/text/text.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <linebreak.h>

#include "tickmark/font/internal/shaped_text.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::Text {
namespace {

bool MeasuresAtLeast(Renderer& r, std::string_view s, std::int64_t width) {
  return r.MeasureText(s).Width() >= width;
}

// Answers "does text[start, end) measure at least width" for a line that grows a character at a
// time, without re-measuring the whole line for every character (which made a line that never
// breaks, a long label in a wide box, cost time quadratic in its length). When a line of at least
// kLookAhead bytes fits, longer prefixes up to the next line feed are probed, doubling the step,
// and a failed probe is narrowed by bisection to within kExact bytes: the characters before the
// probed end are then known to fit and need no measuring. Short lines are measured character by
// character as before. This relies on a line never measuring narrower when a character is appended,
// which holds for both back-ends with any font whose kerning never outweighs an advance.
class LineFit {
 public:
  LineFit(Renderer& r, std::string_view text, std::int64_t width) noexcept
      : r_(r), text_(text), width_(width) {}

  [[nodiscard]] bool Breaks(std::size_t start, std::size_t end) {
    if (start == start_ && end <= fitEnd_) return false;
    if (measuresAtLeast(start, end)) return true;
    if (end - start >= kLookAhead) lookAhead(start, end);
    return false;
  }

 private:
  static constexpr std::size_t kLookAhead = 32;
  static constexpr std::size_t kExact = 16;

  [[nodiscard]] bool measuresAtLeast(std::size_t start, std::size_t end) {
    return MeasuresAtLeast(r_, text_.substr(start, end - start), width_);
  }
  // The first code point boundary at or after pos (text_ is valid UTF-8).
  [[nodiscard]] std::size_t boundary(std::size_t pos) const noexcept {
    while (pos < text_.size() && (static_cast<unsigned char>(text_[pos]) & 0xC0) == 0x80)
      ++pos;
    return pos;
  }
  // text_[start, end) fits: finds a longer prefix that fits too.
  void lookAhead(std::size_t start, std::size_t end) {
    start_ = start;
    fitEnd_ = end;
    const std::size_t limit = std::min(text_.find('\n', end), text_.size());
    std::size_t good = end;
    std::size_t bad = limit + 1;  // past the segment: nothing known to fail yet
    std::size_t step = end - start;
    while (good < limit) {
      const std::size_t probe = boundary(std::min(limit, good + step));
      if (probe <= good) break;
      if (measuresAtLeast(start, probe)) {
        bad = probe;
        break;
      }
      good = probe;
      step *= 2;
    }
    while (bad <= limit && bad - good > kExact) {
      const std::size_t mid = boundary(good + (bad - good) / 2);
      if (mid <= good || mid >= bad) break;
      (measuresAtLeast(start, mid) ? bad : good) = mid;
    }
    fitEnd_ = good;
  }

  Renderer& r_;
  std::string_view text_;
  std::int64_t width_;
  std::size_t start_ = 0;
  std::size_t fitEnd_ = 0;  // text_[start_, e) fits for every boundary e <= fitEnd_
};

// The line-break opportunities of the Unicode line-breaking algorithm: entry i says whether a
// line may end after byte i of text.
std::vector<char> LineBreaks(const std::string& text) {
  // libunibreak builds its property index once; a static makes that thread-safe.
  static const bool initialised = [] {
    init_linebreak();
    return true;
  }();
  (void)initialised;
  std::vector<char> breaks(text.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), nullptr,
                      breaks.data());
  return breaks;
}

// Whether a word may end after the character text[at, end): a space or tab, as always, or an
// opportunity of the line-breaking algorithm next to a character that is not Latin, Greek or
// Cyrillic (so CJK text breaks between ideographs, while text in those scripts wraps at spaces
// alone, as it always has).
bool EndsWord(const std::string& text, const std::vector<char>& breaks, std::size_t end,
              char32_t cp) {
  if (cp == U' ' || cp == U'\t') return true;
  if (end >= text.size() || breaks[end - 1] != LINEBREAK_ALLOWBREAK) return false;
  std::size_t next = end;
  const char32_t following = util::DecodeUtf8(text, next);
  return !internal::IsSimpleCharacter(cp) || !internal::IsSimpleCharacter(following);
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
      return {std::string(value)};
  }
}

std::vector<std::string> WrapFitWord(Renderer& r, std::string_view value, std::int64_t width,
                                     const Style& style) {
  style.WriteToRenderer(r);
  // Decoded once: every invalid byte becomes U+FFFD here, as it would character by character.
  const std::string text = util::SanitizeUtf8(value);
  LineFit fit(r, text, width);
  const std::vector<char> breaks = LineBreaks(text);
  std::vector<std::string> output;
  std::string line;           // the words accepted for the current line, with the spaces after them
  std::string word;           // the word being read
  std::size_t lineStart = 0;  // line + word is text[lineStart, the current character)
  char32_t previous = 0;      // the character before the current one
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t cp = util::DecodeUtf8(text, i);
    const char32_t before = std::exchange(previous, cp);
    if (cp == U'\n') {
      output.push_back(line + word);
      line.clear();
      word.clear();
      lineStart = i;
      continue;
    }
    const std::string_view c(text.data() + at, i - at);
    // line + word + c is text[lineStart, i). No line starts inside a character cluster.
    if (!internal::ContinuesCluster(cp, before) && fit.Breaks(lineStart, i)) {
      // The word that did not fit opens the next line, and c stays with it.
      output.push_back(Trim(line));
      lineStart += line.size();
      line = std::move(word);
      word.assign(c);
      continue;
    }
    if (EndsWord(text, breaks, i, cp)) {
      line.append(word).append(c);
      word.clear();
    } else {
      word.append(c);
    }
  }
  output.push_back(line + word);
  return output;
}

std::vector<std::string> WrapFitRune(Renderer& r, std::string_view value, std::int64_t width,
                                     const Style& style) {
  style.WriteToRenderer(r);
  const std::string text = util::SanitizeUtf8(value);
  LineFit fit(r, text, width);
  std::vector<std::string> output;
  std::string line;
  std::size_t lineStart = 0;  // line is text[lineStart, the current character)
  char32_t previous = 0;      // the character before the current one
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t cp = util::DecodeUtf8(text, i);
    if (cp == U'\n') {
      previous = cp;
      output.push_back(std::move(line));
      line.clear();
      lineStart = i;
      continue;
    }
    // The line is measured with the whole cluster cp starts, as a mark after it may widen it (one
    // drawn from a fallback font keeps an advance of its own); at the start of a line cp alone
    // decides, as ever (a line too narrow for a character starts empty).
    const std::size_t first = i;
    char32_t last = cp;
    for (std::size_t next = i; next < text.size();) {
      const char32_t c = util::DecodeUtf8(text, next);
      if (c == U'\n' || !internal::ContinuesCluster(c, last)) break;
      last = c;
      i = next;
    }
    const char32_t before = std::exchange(previous, last);
    if (!internal::ContinuesCluster(cp, before) &&
        fit.Breaks(lineStart, line.empty() ? first : i)) {
      output.push_back(std::move(line));
      line.assign(text, at, i - at);
      lineStart = at;
    } else {
      line.append(text, at, i - at);
    }
  }
  return AppendLast(std::move(output), std::move(line));
}

std::string Trim(std::string_view value) {
  constexpr std::string_view kSpace = " \t\n\r";
  const std::size_t first = value.find_first_not_of(kSpace);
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
