/*
 * Holds the font tables generated at build time to what the run-time parser makes of the same
 * embedded bytes. The first test compares the tables field by field, and the second compares two
 * whole fonts through names, text widths and outlines. A generated table that no longer matches
 * the parser or the font file fails here.
 */
#include "tickmark/font/internal/roboto_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tickmark/font/font.hpp"
#include "tickmark/font/internal/roboto.hpp"

namespace tickmark::internal {
namespace {

// The tables compiled in are the ones the run-time parser reads from the embedded font file.
TEST(RobotoTables, EqualWhatTheRunTimeParserReads) {
  // Stays in scope for as long as the view taken from it is read.
  const FontTableStorage storage = ParseFontTables(roboto::Roboto);
  const FontTables parsed = storage.View();
  const FontTables& built = roboto::Tables;
  EXPECT_EQ(built.Family, parsed.Family);
  EXPECT_EQ(built.UnitsPerEm, parsed.UnitsPerEm);
  // Compares element by element; a difference in length fails too.
  const auto same = [](auto a, auto b) { return std::ranges::equal(a, b); };
  EXPECT_TRUE(same(built.Ascii, parsed.Ascii)) << "character map, ASCII";
  EXPECT_TRUE(same(built.Ranges, parsed.Ranges)) << "character map ranges";
  EXPECT_TRUE(same(built.Advances, parsed.Advances)) << "advances";
  EXPECT_TRUE(same(built.Kern, parsed.Kern)) << "kerning pairs";
  EXPECT_TRUE(same(built.PointStart, parsed.PointStart)) << "point starts";
  EXPECT_TRUE(same(built.ContourStart, parsed.ContourStart)) << "contour starts";
  EXPECT_TRUE(same(built.Points, parsed.Points)) << "outline points";
  EXPECT_TRUE(same(built.ContourEnds, parsed.ContourEnds)) << "contour ends";
  EXPECT_TRUE(same(built.Extents, parsed.Extents)) << "glyph extents";
  EXPECT_TRUE(same(built.Errors, parsed.Errors)) << "glyph errors";
  // Real content, not two empty tables.
  EXPECT_EQ(built.Ascii.size(), 128u);
  EXPECT_GT(built.Points.size(), 10000u);
  EXPECT_GT(built.Advances.size(), 1000u);
  // Extents and advances run in parallel, so their lengths must agree.
  EXPECT_EQ(built.Extents.size(), built.Advances.size());
}

// The default font (over the built-in tables) and a font parsed from the same bytes at run time
// answer alike.
TEST(RobotoTables, DefaultFontMatchesAParsedOne) {
  const auto builtIn = GetDefaultFont();
  const auto parsed = ParseFont(roboto::Roboto);
  EXPECT_EQ(builtIn->FamilyName(), parsed->FamilyName());
  for (const char* text :
       {"Ljp", "AVATAR 1,234.5", "Jan 15, 2024", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"}) {
    // 12 points at 92 dpi is 12 * 92 / 72 * 64, about 981.3 in 26.6 units, so the scale is not a
    // whole number.
    EXPECT_EQ(builtIn->MeasureString(text, 12, 92), parsed->MeasureString(text, 12, 92)) << text;
  }
  GlyphOutline a, b;
  for (const char32_t c : {U'g', U'@', U'\u20ac'}) {
    // Each font maps the character itself, so a difference in the character map shows up here as
    // well. 960 is 15 pixels per em in 26.6.
    builtIn->LoadOutline(960, builtIn->Index(c), a);
    parsed->LoadOutline(960, parsed->Index(c), b);
    EXPECT_EQ(a.ContourEnds, b.ContourEnds);
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the size of
    // a.
    ASSERT_EQ(a.Points.size(), b.Points.size());
    for (std::size_t i = 0; i < a.Points.size(); ++i) {
      EXPECT_EQ(a.Points[i].X, b.Points[i].X);
      EXPECT_EQ(a.Points[i].Y, b.Points[i].Y);
    }
  }
}

}  // namespace
}  // namespace tickmark::internal
