#include "tickmark/text/text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "absl/strings/str_join.h"
#include "tickmark/font/font.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

// Keeps empty lines visible in comparisons and failure messages: {"", "a", "bc"} shows as [|a|bc].
std::string Show(const Lines& lines) {
  return "[" + absl::StrJoin(lines, "|") + "]";
}

// With 7 pixels per character. Latin text breaks at spaces only (above); next to other scripts the
// Unicode line-breaking rules add breaks, and no line starts inside a character cluster.
TEST(TextWrapFit, BreaksByTheUnicodeRulesAndNeverInsideACluster) {
  struct Case {
    TextWrap wrap;
    std::string value;
    std::int64_t width;
    Lines want;
  };
  const Case cases[] = {
      // Between ideographs and kana.
      {TextWrapWord, "東京都の天気", 22, {"東京都", "の天気"}},
      // Between a Latin word and an ideograph, but not inside the word.
      {TextWrapWord, "Tokyo東京", 45, {"Tokyo東", "京"}},
      {TextWrapWord, "Tokyo東京", 30, {"", "Toky", "o東京"}},
      // No break before a closing bracket or small kana.
      {TextWrapWord, "東京」です", 22, {"東京」", "です"}},
      // A combining mark stays with its letter, and the line is measured with it: the letter
      // moves to the next line rather than leave the mark past the width.
      {TextWrapRune, "ab\u0301c", 15, {"a", "b\u0301", "c"}},
      {TextWrapWord, "ab\u0301c", 15, {"", "ab\u0301c"}},
      // Devanagari vowel signs and viramas stay with their consonants.
      {TextWrapRune,
       "\u0939\u093F\u0928\u094D\u0926\u0940",
       8,
       {"\u0939\u093F", "\u0928\u094D", "\u0926\u0940"}},
      // Thai separated by spaces wraps at them; a tone mark stays on its letter.
      {TextWrapWord,
       "\u0E19\u0E49\u0E33 \u0E44\u0E17\u0E22",
       30,
       {"\u0E19\u0E49\u0E33", "\u0E44\u0E17\u0E22"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    testing::FakeRenderer r;
    const Style style{.TextWrap = c.wrap};
    EXPECT_EQ(Show(Text::WrapFit(r, c.value, c.width, style)), Show(c.want));
  }
}

// With 7 pixels per character.
TEST(TextWrapFitWord, BreaksAtSpacesAndCarriesTheWordThatDidNotFit) {
  struct Case {
    std::string value;
    std::int64_t width;
    Lines want;
  };
  // At 60 pixels "this is" measures 49 and "this is a" 63, so the third word starts the next line.
  // In "ab cd" at 22 the space still fits at 21, the c makes 28, and trimming at the break drops
  // the space.
  const Case cases[] = {
      {"this is a test string", 60, {"this is", "a test", "string"}},
      {"foo", 100, {"foo"}},
      {"this\nis\na\ntest\nstring", 100, {"this", "is", "a", "test", "string"}},
      {"ends\n", 100, {"ends", ""}},
      {"", 100, {""}},
      // "abcdefg" is 49 wide: equality already breaks, and the broken word's pieces rejoin on the
      // last line.
      {"abcdefg", 49, {"", "abcdefg"}},
      {"abcdefg", 50, {"abcdefg"}},
      // A word wider than the width breaks between characters; the first break emits the empty
      // line accepted so far.
      {"abc", 10, {"", "a", "bc"}},
      {"ab cd", 22, {"ab", "cd"}},
      {"ab cd", 20, {"", "ab", "", "cd"}},  // the space itself breaks
      {"keep  inner", 100, {"keep  inner"}},
      {"tab\tsep word", 57, {"tab\tsep", "word"}},
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    EXPECT_EQ(Show(Text::WrapFitWord(r, c.value, c.width, Style{})), Show(c.want))
        << '"' << c.value << "\" width " << c.width;
  }
}

TEST(TextWrapFitRune, BreaksBeforeTheCharacterThatReachesTheWidth) {
  struct Case {
    std::string value;
    std::int64_t width;
    Lines want;
  };
  // At 30 pixels four characters measure 28 and a fifth makes 35. In "ab\n\n" the first line feed
  // ends "ab", the second ends an empty line, and nothing is added after it.
  const Case cases[] = {
      {"abcdefghij", 30, {"abcd", "efgh", "ij"}},
      {"abcdefgh", 30, {"abcd", "efgh"}},
      {"abc", 100, {"abc"}},
      {"abc", 0, {"", "a", "b", "c"}},
      {"ab\ncd", 100, {"ab", "cd"}},
      {"ab\n", 100, {"ab"}},  // no extra empty line
      {"ab\n\n", 100, {"ab", ""}},
      {"", 100, {""}},
      {" a b ", 100, {" a b "}},  // never trimmed
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    EXPECT_EQ(Show(Text::WrapFitRune(r, c.value, c.width, Style{})), Show(c.want))
        << '"' << c.value << "\" width " << c.width;
  }
}

TEST(TextWrap, TerminatesForAnyWidth) {
  const std::string value = "wrap me\nplease, at once";
  // At 6, one pixel less than a 7-pixel character, no character ever fits; the smallest int64
  // leaves no room for subtracting from the width.
  for (std::int64_t width : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{1}, std::int64_t{6},
                             std::numeric_limits<std::int64_t>::min()}) {
    // With characters of no width every text measures 0, which stays below 1 and 6 but reaches
    // zero and the negative widths.
    for (int charWidth : {7, 0}) {
      testing::FakeRenderer r(charWidth, 10);
      const Lines word = Text::WrapFitWord(r, value, width, Style{});
      const Lines rune = Text::WrapFitRune(r, value, width, Style{});
      // Every character is still there, in order, once the breaks are removed.
      std::string joined;
      // Rune lines are never trimmed, so joined they give back the text less its line feed. Word
      // lines lose spaces at breaks and are only counted.
      for (const auto& l : rune)
        joined += l;
      EXPECT_EQ(joined, "wrap meplease, at once") << width;
      EXPECT_FALSE(word.empty());
      // At most one break for each byte plus the last line: 24 lines for these 23 bytes.
      EXPECT_LE(word.size(), value.size() + 1) << width;
    }
  }
}

TEST(TextWrap, InvalidUtf8BecomesReplacementCharacters) {
  testing::FakeRenderer r;
  // The space after \xfe also ends the hex escape; a b directly behind it would be read as one
  // more hex digit.
  EXPECT_THAT(Text::WrapFitWord(r, "a\xff\xfe b", 100, Style{}),
              ElementsAre("a\xEF\xBF\xBD\xEF\xBF\xBD b"));
  // Each bad byte measures as one character.
  EXPECT_THAT(Text::WrapFitRune(r, "\xff\xff\xff", 22, Style{}),
              ElementsAre("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"));
  // Width counts characters, not the three bytes each replacement takes in the output: two measure
  // 14, and a third makes 21, which passes 15 but still fits in 22.
  EXPECT_THAT(Text::WrapFitRune(r, "\xff\xff\xff", 15, Style{}),
              ElementsAre("\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD"));
}

TEST(TextWrapFit, ChoosesByTheStylesWrapField) {
  struct Case {
    TextWrap wrap;
    Lines want;
  };
  // An unknown wrap value passes the text through like the unset one, line feed included. At 22
  // pixels "ab " measures 21, so the rune case keeps the trailing space that the word case trims.
  const Case cases[] = {
      {TextWrapUnset, {"ab cd\nef"}},
      {TextWrapNone, {"ab cd\nef"}},
      {static_cast<TextWrap>(9), {"ab cd\nef"}},
      {TextWrapWord, {"ab", "cd", "ef"}},
      {TextWrapRune, {"ab ", "cd", "ef"}},
  };
  for (const auto& c : cases) {
    testing::FakeRenderer r;
    EXPECT_EQ(Show(Text::WrapFit(r, "ab cd\nef", 22, Style{.TextWrap = c.wrap})), Show(c.want))
        << static_cast<int>(c.wrap);
  }
}

TEST(TextWrap, WritesTheWholeStyleBeforeMeasuring) {
  testing::FakeRenderer r;
  // Stroke width and rotation show that more than the font settings reaches the renderer, unlike
  // MeasureLines, which leaves the rotation alone.
  const Style style{.StrokeWidth = 3, .FontSize = 24, .TextRotationDegrees = 90};
  (void)Text::WrapFitWord(r, "ab", 100, style);
  EXPECT_EQ(r.State.FontSize, 24);
  EXPECT_EQ(r.State.StrokeWidth, 3);
  EXPECT_TRUE(r.Rotation.has_value());
}

TEST(TextTrim, RemovesSurroundingWhitespaceOnly) {
  EXPECT_EQ(Text::Trim(" \t\r\n inner  text \n\r\t "), "inner  text");
  EXPECT_EQ(Text::Trim(" \t\n\r"), "");
  EXPECT_EQ(Text::Trim(""), "");
  EXPECT_EQ(Text::Trim("x"), "x");
}

TEST(TextMeasureLines, SumsHeightsAndSpacingAndKeepsTheWidest) {
  testing::FakeRenderer r;
  // The second line is both wider and taller, so taking the widest (50) and adding up the heights
  // (10 and 12) give clearly different results.
  r.Measure = [](std::string_view s) {
    return s == "short" ? Box{0, 0, 30, 10} : Box{0, 0, 50, 12};
  };
  const Box b = Text::MeasureLines(r, {"short", "longer"}, Style{});
  EXPECT_EQ(b.Right, 50);
  EXPECT_EQ(b.Bottom, 27);  // 10 + 5 + 12
  EXPECT_EQ(b.Top, 0);
  EXPECT_FALSE(b.IsSet);
  // A set spacing replaces the default of 5: 10 + 1 + 12.
  EXPECT_EQ(Text::MeasureLines(r, {"short", "longer"}, Style{.TextLineSpacing = 1}).Bottom, 23);
  EXPECT_TRUE(Text::MeasureLines(r, {}, Style{}).IsZero());
}

// With the embedded font at 24 points, measured by the SVG back-end at its 92 DPI.
TEST(TextWrap, DefaultFontExamples) {
  auto r = SVG(1024, 1024);
  const Style style{.FontSize = 24, .Font = GetDefaultFont()};
  const Lines words = Text::WrapFitWord(*r, "this is a test string", 100, style);
  EXPECT_THAT(words, ElementsAre("this is", "a test", "string"));
  for (const auto& line : words)
    EXPECT_LT(r->MeasureText(line).Width(), 100) << line;
  EXPECT_THAT(Text::WrapFitWord(*r, "foo", 100, style), ElementsAre("foo"));
  EXPECT_EQ(Text::WrapFitWord(*r, "this\nis\na\ntest\nstring", 100, style).size(), 5u);
  // The line feeds close four lines, and the long remainder wraps into four more.
  EXPECT_EQ(Text::WrapFitWord(*r, "this\nis\na\ntest\nstring that is very long", 100, style).size(),
            8u);
  // At 92 DPI "this is a te" measures 141 and "this is a tes" 150; the rest fits one line.
  const Lines runes = Text::WrapFitRune(*r, "this is a test string", 150, style);
  // The first line stops before the s because 150 reaches the width exactly.
  EXPECT_THAT(runes, ElementsAre("this is a te", "st string"));
  for (const auto& line : runes)
    EXPECT_LT(r->MeasureText(line).Width(), 150) << line;
}

}  // namespace
}  // namespace tickmark
