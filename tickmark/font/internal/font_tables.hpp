#pragma once
// The tables a parsed font consists of, and the font that reads them.
//
// The run-time parser (ParseFont) fills FontTableStorage from FreeType; the embedded default
// font's tables are generated from the same parser at build time and compiled in as constant
// arrays (tickmark/font/internal/roboto_tables.hpp), so a process pays nothing to parse it.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tickmark/font/font.hpp"
#include "tickmark/font/internal/kern_table.hpp"

namespace tickmark::internal {

// An outline point in font units.
struct UnscaledPoint {
  std::int32_t X = 0;    // font units, growing right
  std::int32_t Y = 0;    // font units, growing up
  bool OnCurve = false;  // on the curve, else a control point
  friend bool operator==(const UnscaledPoint&, const UnscaledPoint&) = default;
};

// A run of code points mapped to consecutive glyphs: First..Last -> Glyph, Glyph + 1, ...
struct CmapRange {
  char32_t First = 0;    // the first code point of the run
  char32_t Last = 0;     // the last code point, inclusive
  GlyphIndex Glyph = 0;  // the glyph of First
  friend bool operator==(const CmapRange&, const CmapRange&) = default;
};

// A glyph whose outline the font data does not hold, with FreeType's error code.
struct GlyphError {
  GlyphIndex Glyph = 0;  // the glyph that failed
  int Code = 0;          // FreeType's error code
  friend bool operator==(const GlyphError&, const GlyphError&) = default;
};

// Read-only views of a font's tables.
struct FontTables {
  // The family name (UTF-8) and font units per em.
  std::string_view Family{};
  int UnitsPerEm = 0;
  // The glyph of each ASCII code point (128 entries); Ranges map the code points from 128 on
  // (sorted, disjoint).
  std::span<const GlyphIndex> Ascii{};
  std::span<const CmapRange> Ranges{};
  // Advance widths in font units, one per glyph; kerning pairs sorted by key.
  std::span<const std::int32_t> Advances{};
  std::span<const KernPair> Kern{};
  // Glyph g's points are Points[PointStart[g] .. PointStart[g + 1]), its contour ends (relative
  // to its first point) ContourEnds[ContourStart[g] .. ContourStart[g + 1]); both starts hold one
  // entry per glyph plus one.
  std::span<const std::uint32_t> PointStart{};
  std::span<const std::uint32_t> ContourStart{};
  std::span<const UnscaledPoint> Points{};
  std::span<const std::uint32_t> ContourEnds{};
  // The extents of each glyph's points in font units, one per glyph (Empty for a glyph without
  // points or one that cannot be loaded), so text is measured without loading outlines.
  std::span<const GlyphExtents> Extents{};
  // Glyphs that could not be loaded, sorted by glyph.
  std::span<const GlyphError> Errors{};
};

// Tables held in vectors, as the run-time parser produces them.
struct FontTableStorage {
  // The tables' contents; View() presents them as FontTables.
  std::string Family{};
  int UnitsPerEm = 0;
  std::array<GlyphIndex, 128> Ascii{};
  std::vector<CmapRange> Ranges{};
  std::vector<std::int32_t> Advances{};
  std::vector<KernPair> Kern{};
  std::vector<std::uint32_t> PointStart{0};
  std::vector<std::uint32_t> ContourStart{0};
  std::vector<UnscaledPoint> Points{};
  std::vector<std::uint32_t> ContourEnds{};
  std::vector<GlyphExtents> Extents{};
  std::vector<GlyphError> Errors{};
  // The font file the tables were read from, kept for back-ends that embed the font (ParseFont
  // fills it; ParseFontTables leaves it empty).
  std::vector<unsigned char> File{};

  // Views of the vectors above; valid while this object lives and is not changed.
  [[nodiscard]] FontTables View() const noexcept;
};

// Reads TrueType bytes with FreeType into tables. Throws Error as ParseFont documents.
[[nodiscard]] FontTableStorage ParseFontTables(std::span<const unsigned char> bytes);

// A font reading tables, which must stay valid as long as the font lives: keepAlive holds them
// (or is null for tables with static storage). file is the font file the tables came from (empty
// when unknown), which must live as long. shaping is the font's shaping data, or null for a font
// laid out glyph by glyph.
[[nodiscard]] std::shared_ptr<const TrueTypeFont> MakeTableFont(
    const FontTables& tables, std::shared_ptr<const void> keepAlive,
    std::span<const unsigned char> file = {}, std::shared_ptr<const ShapingFace> shaping = nullptr);

// The file a font was read from, for back-ends that embed it.
struct FontFileBytes {
  // The sfnt, TTC or WOFF bytes as given to the parser; empty when unknown.
  std::span<const unsigned char> Bytes{};
  // The number of glyphs the parser found in them.
  GlyphIndex Glyphs = 0;
};

// The file of a font made by ParseFont or GetDefaultFont; empty Bytes for other fonts.
[[nodiscard]] FontFileBytes FontFile(const TrueTypeFont& font) noexcept;

// The embedded default font (GetDefaultFont) as a reference that lives as long as the process.
[[nodiscard]] const std::shared_ptr<const TrueTypeFont>& DefaultFontRef();

}  // namespace tickmark::internal
