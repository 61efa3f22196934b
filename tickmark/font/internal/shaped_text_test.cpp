#include "tickmark/font/internal/shaped_text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/testing/system_fonts_test_util.hpp"

namespace tickmark::internal {
namespace {

using testing_util::SystemFont;

std::shared_ptr<const TrueTypeFont> Font(const char* path) {
  auto font = SystemFont(path);
  if (!font) ADD_FAILURE() << path << " is missing: run scripts/install-deps";
  return font;
}

// Every glyph of a shaped text, left to right, with the font it is drawn in.
struct Drawn {
  std::size_t Font = 0;
  ShapedGlyph Glyph{};
};
std::vector<Drawn> Glyphs(const ShapedText& shaped) {
  std::vector<Drawn> out;
  for (const GlyphRun& run : shaped.Runs) {
    for (const ShapedGlyph& g : run.Glyphs) out.push_back({run.Font, g});
  }
  return out;
}

ShapedText Shape(const std::shared_ptr<const TrueTypeFont>& font, std::string_view text,
                 std::int64_t scale) {
  ShapedText out;
  ShapeText(FontList(font), scale, text, out);
  return out;
}

// hb-shape's glyphs for text in the font file, in font units: "[gid=cluster@x,y+advance|...]".
std::vector<ShapedGlyph> HbShape(const std::string& path, const std::string& text) {
  const std::string command =
      "LC_ALL=C.UTF-8 hb-shape --no-glyph-names --utf8-clusters '" + path + "' '" + text + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string output;
  char buffer[4096];
  while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  std::vector<ShapedGlyph> glyphs;
  if (output.size() < 2 || output.front() != '[') {
    ADD_FAILURE() << "hb-shape: " << output << " (install libharfbuzz-bin)";
    return glyphs;
  }
  std::istringstream in(output.substr(1, output.find(']') - 1));
  std::string item;
  while (std::getline(in, item, '|')) {
    ShapedGlyph g;
    char sep = 0;
    std::istringstream field(item);
    field >> g.Glyph >> sep >> g.Cluster;
    if (field.peek() == '@') field >> sep >> g.XOffset >> sep >> g.YOffset;
    field >> sep >> g.XAdvance;
    glyphs.push_back(g);
  }
  return glyphs;
}

TEST(ShapeText, MatchesHbShapeInEveryScript) {
  struct Case {
    const char* Font;
    std::string Text;
  };
  const Case cases[] = {
      {testing_util::kNotoSans, "Office AVAWAY"},        // ligature, kerning
      {testing_util::kNotoSans, "Αθήνα Ελλάδα"},         // Greek
      {testing_util::kNotoSans, "Москва Україна"},       // Cyrillic
      {testing_util::kNotoSans, "Cafe\xCC\x81 n\xCC\x83"},  // combining marks
      {testing_util::kNotoArabic, "القاهرة مدينة"},      // joining forms, right to left
      {testing_util::kNotoHebrew, "שָׁלוֹם עוֹלָם"},       // points positioned on letters
      {testing_util::kNotoDevanagari, "हिन्दी नमस्ते"},   // reordering, conjuncts
      {testing_util::kNotoThai, "ภาษาไทย น้ำ"},           // stacked marks
      {testing_util::kDroidCjk, "東京タワー 北京"},       // Chinese and Japanese
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const auto font = Font(c.Font);
    if (!font) continue;
    std::vector<ShapedGlyph> got;
    const ShapedText shaped = Shape(font, c.Text, font->UnitsPerEm());
    for (const Drawn& d : Glyphs(shaped)) {
      EXPECT_EQ(d.Font, 0u);
      got.push_back(d.Glyph);
    }
    EXPECT_FALSE(shaped.Missing);
    EXPECT_EQ(got, HbShape(c.Font, c.Text));
  }
}

// The logical byte offsets of the glyphs from left to right: the order the bidi algorithm gives
// (each letter of these strings is one glyph).
TEST(ShapeText, PutsMixedDirectionsInReadingOrder) {
  struct Case {
    std::string Text;
    std::vector<std::uint32_t> Visual;
  };
  const Case cases[] = {
      // Left-to-right paragraph with a Hebrew word: the word reads right to left.
      {"ab \u05D0\u05D1 cd", {0, 1, 2, 5, 3, 7, 8, 9}},
      // Right-to-left paragraph (first strong letter Hebrew) with a Latin word.
      {"\u05D0\u05D1 ab \u05D2\u05D3", {10, 8, 7, 5, 6, 4, 2, 0}},
      // Numbers keep their order inside right-to-left text.
      {"\u05E9\u05DC\u05D5\u05DD 123", {9, 10, 11, 8, 6, 4, 2, 0}},
      // Brackets pair up around right-to-left text (and are mirrored by the shaper).
      {"\u05D0(\u05D1)", {5, 3, 2, 0}},
      // Trailing spaces stay at the paragraph's end.
      {"ab \u05D0 ", {0, 1, 2, 3, 5}},
  };
  const auto font =
      FontWithFallbacks({Font(testing_util::kNotoHebrew), Font(testing_util::kNotoSans)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    std::vector<std::uint32_t> visual;
    for (const Drawn& d : Glyphs(Shape(font, c.Text, 960))) visual.push_back(d.Glyph.Cluster);
    EXPECT_EQ(visual, c.Visual);
  }
}

TEST(ShapeText, MirrorsBracketsInRightToLeftRuns) {
  const auto latin = Font(testing_util::kNotoSans);
  const auto font = FontWithFallbacks({Font(testing_util::kNotoHebrew), latin});
  const auto glyphs = Glyphs(Shape(font, "\u05D0(\u05D1)", 960));
  ASSERT_EQ(glyphs.size(), 4u);
  // Leftmost is the closing bracket of the text, drawn as an opening one, and the other way round.
  EXPECT_EQ(glyphs[0].Glyph.Cluster, 5u);
  EXPECT_EQ(glyphs[0].Glyph.Glyph, latin->Index(U'('));
  EXPECT_EQ(glyphs[2].Glyph.Cluster, 2u);
  EXPECT_EQ(glyphs[2].Glyph.Glyph, latin->Index(U')'));
}

// Fonts: 0 Noto Sans (Latin, Greek, Cyrillic), 1 Noto Sans Arabic, 2 Noto Sans Hebrew (neither
// of which has Latin letters), 3 the embedded Roboto.
TEST(ShapeText, TakesEachCharacterFromTheFirstFontThatHasIt) {
  struct Case {
    std::string Text;
    std::vector<std::size_t> Fonts;  // per glyph, left to right
    bool Missing;
  };
  const Case cases[] = {
      {"Ab", {0, 0}, false},
      {"A\u05D0", {0, 2}, false},
      {"\u0628 \u05D0", {2, 0, 1}, false},  // right to left: Hebrew, the space (font 0), Arabic
      {"A\u05D0\u05B8", {0, 2, 2}, false},  // a mark stays with its letter's font
      {"A\u6771", {0, 0}, true},            // no font has the ideograph: font 0's glyph 0
  };
  const auto font = FontWithFallbacks({Font(testing_util::kNotoSans),
                                       Font(testing_util::kNotoArabic),
                                       Font(testing_util::kNotoHebrew)});
  const FontList list(font);
  ASSERT_EQ(list.Size(), 4u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const ShapedText shaped = Shape(font, c.Text, 960);
    std::vector<std::size_t> fonts;
    for (const Drawn& d : Glyphs(shaped)) fonts.push_back(d.Font);
    EXPECT_EQ(fonts, c.Fonts);
    EXPECT_EQ(shaped.Missing, c.Missing);
  }
}

// Glyph 0 is drawn exactly when MissingCharacters reports a character.
TEST(ShapeText, DrawsNotdefOnlyWhenNoFontHasTheCharacter) {
  struct Case {
    std::string Text;
    std::vector<char32_t> Missing;
  };
  const Case cases[] = {
      {"Tokyo \u6771\u4EAC", {}},
      {"\u0627\u0644\u0642\u0627\u0647\u0631\u0629 Cairo", {}},
      {"\u05E9\u05DC\u05D5\u05DD\u200D", {}},  // a joiner shows as nothing, missing or not
      {"a\U0001F600b\U0001F600", {0x1F600}},
      {"\U00010900 \u0E01", {0x10900}},       // Phoenician; Thai is there
  };
  const auto font = FontWithFallbacks(
      {Font(testing_util::kNotoSans), Font(testing_util::kDroidCjk),
       Font(testing_util::kNotoArabic), Font(testing_util::kNotoHebrew),
       Font(testing_util::kNotoThai)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(MissingCharacters(font, c.Text), c.Missing);
    const ShapedText shaped = Shape(font, c.Text, 960);
    bool notdef = false;
    for (const Drawn& d : Glyphs(shaped)) {
      if (d.Glyph.Glyph == 0) {
        notdef = true;
        EXPECT_EQ(d.Font, 0u);
      }
    }
    EXPECT_EQ(notdef, !c.Missing.empty());
    EXPECT_EQ(shaped.Missing, !c.Missing.empty());
  }
}

TEST(ShapeText, ReadsInvalidUtf8AsReplacementCharacters) {
  const auto font = FontWithFallbacks({Font(testing_util::kNotoArabic)});
  const auto bad = Glyphs(Shape(font, "\u0628\xFF\xC3(", 960));
  const auto good = Glyphs(Shape(font, "\u0628\uFFFD\uFFFD(", 960));
  ASSERT_EQ(bad.size(), good.size());
  for (std::size_t i = 0; i < bad.size(); ++i) {
    EXPECT_EQ(bad[i].Glyph.Glyph, good[i].Glyph.Glyph);
    EXPECT_EQ(bad[i].Glyph.XAdvance, good[i].Glyph.XAdvance);
  }
}

TEST(ShapeText, KeepsTheGlyphByGlyphLayoutForSimpleTextInTheDefaultFont) {
  const auto roboto = GetDefaultFont();
  const FontList list(roboto);
  EXPECT_FALSE(NeedsShaping(list, "Jan 15, 2024 \xE2\x80\x94 \xC3\xA9t\xC3\xA9 \xCE\xB1\xD0\x96"));
  EXPECT_TRUE(NeedsShaping(list, "e\xCC\x81"));        // a combining mark
  EXPECT_TRUE(NeedsShaping(list, "\xD8\xA8"));         // Arabic
  EXPECT_FALSE(NeedsShaping(list, "a\xF0\x9F\x98\x80"));  // in no font: glyph 0, as before
  EXPECT_TRUE(NeedsShaping(list, "a\u05D0"));  // in no font, but right to left
  // A font with layout tables shapes Latin too (ligatures, GPOS kerning).
  const auto noto = Font(testing_util::kNotoSans);
  EXPECT_TRUE(NeedsShaping(FontList(noto), "Office"));

  // The run equals the glyph-by-glyph walk with the kern table.
  const std::string text = "AVA Ty.";
  const ShapedText shaped = Shape(roboto, text, 960);
  ASSERT_EQ(shaped.Runs.size(), 1u);
  const auto& glyphs = shaped.Runs[0].Glyphs;
  ASSERT_EQ(glyphs.size(), text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const GlyphIndex g = roboto->Index(static_cast<unsigned char>(text[i]));
    const std::int64_t kern =
        i + 1 < text.size() ? roboto->Kern(960, g, roboto->Index(text[i + 1])) : 0;
    EXPECT_EQ(glyphs[i].Glyph, g);
    EXPECT_EQ(glyphs[i].XAdvance, roboto->Advance(960, g) + kern);
  }
  EXPECT_EQ(shaped.Advance(), roboto->MeasureString(text, 960.0 * 72 / 64 / 96, 96));
}

TEST(FontWithFallbacks, RefusesEmptyNullAndTooLongLists) {
  const auto roboto = GetDefaultFont();
  EXPECT_THROW((void)FontWithFallbacks({}), Error);
  EXPECT_THROW((void)FontWithFallbacks({roboto, nullptr}), Error);
  EXPECT_THROW((void)FontWithFallbacks(std::vector(kMaxFallbackFonts + 1, roboto)), Error);
  // Lists inside lists are flattened, and count font by font.
  const auto eight = FontWithFallbacks(std::vector(8, roboto));
  EXPECT_EQ(FontWithFallbacks({eight, roboto})->FallbackChain().size(), 9u);
  EXPECT_THROW((void)FontWithFallbacks({eight, eight}), Error);
  // The list answers as its first font.
  const auto noto = Font(testing_util::kNotoSans);
  const auto list = FontWithFallbacks({noto, roboto});
  EXPECT_EQ(list->FamilyName(), noto->FamilyName());
  EXPECT_EQ(list->Index(U'A'), noto->Index(U'A'));
}

}  // namespace
}  // namespace tickmark::internal
