#pragma once
// Text layout: wrapping a string into lines that fit a pixel width, and measuring a block of lines.
// All measuring goes through the renderer, so layout follows the back-end that draws.
//
//   auto lines = tickmark::Text::WrapFit(*r, "a long bar label", 80, style);
//   tickmark::Box block = tickmark::Text::MeasureLines(*r, lines, style);
//
// Text is UTF-8, walked by code point; each byte that is not valid UTF-8 reads as U+FFFD, which is
// what lands in the output lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark::Text {

// Wraps by style.TextWrap: TextWrapWord -> WrapFitWord, TextWrapRune -> WrapFitRune, anything else
// -> the value unchanged as the only line (line feeds included).
[[nodiscard]] std::vector<std::string> WrapFit(Renderer& r, std::string_view value,
                                               std::int64_t width, const Style& style);

// Wraps at spaces and tabs so that each line measures less than width (a line reaching width
// exactly already breaks). Writes the whole style to r first. A word wider than width is broken
// between characters, and every break emits the line accepted so far, which may be empty (a text
// whose first character alone is too wide starts with an empty line). Line feeds break
// unconditionally; a value ending in one ends with an empty line. Lines are trimmed at breaks,
// not at line feeds or at the end. Terminates for any width, zero and negative ones included
// (every character then breaks).
[[nodiscard]] std::vector<std::string> WrapFitWord(Renderer& r, std::string_view value,
                                                   std::int64_t width, const Style& style);

// Wraps at any character so that each line measures less than width, unless a single character
// alone reaches it (that character then has a line of its own; a first one is preceded by an empty
// line). Writes the whole style to r first. Line feeds break unconditionally; a value ending in
// one gets no extra empty line. Lines are never trimmed. Terminates for any width.
[[nodiscard]] std::vector<std::string> WrapFitRune(Renderer& r, std::string_view value,
                                                   std::int64_t width, const Style& style);

// The value without leading and trailing spaces, tabs, line feeds and carriage returns.
[[nodiscard]] std::string Trim(std::string_view value);

// The box of a block of lines: right the widest line, bottom the sum of the line heights plus
// style's line spacing (5 when unset) between consecutive lines. Writes style's font, font colour
// and size to r (the rotation is left alone). An empty block measures 0 by 0.
[[nodiscard]] Box MeasureLines(Renderer& r, const std::vector<std::string>& lines,
                               const Style& style);

}  // namespace tickmark::Text
