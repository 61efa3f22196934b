#pragma once
// Subsets of a TrueType font file holding only the glyphs a document draws, made with HarfBuzz's
// subsetter, for embedding in PDF.
//
//   FontSubsetter subsetter(FontFile(*font));
//   if (subsetter.Usable()) {
//     FontSubset s = subsetter.Subset({0, 36, 71});   // .notdef, "A", "d" of Roboto
//     // s.File is a TrueType font of three glyphs; s.NewGlyph[1] is the new index of glyph 36
//   }

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tickmark/font/font.hpp"

namespace tickmark::internal {

// A subset font file and where each requested glyph went in it.
struct FontSubset {
  // The TrueType font file of the subset.
  std::string File{};
  // The glyph index in File of each glyph requested, in the order requested.
  std::vector<GlyphIndex> NewGlyph{};
  // Whether File is the whole font file (the subsetter refused this font), with glyphs unmoved.
  bool Whole = false;
};

// A font file opened for subsetting. The file must outlive the subsetter.
class FontSubsetter {
 public:
  // Opens the first font of file (sfnt or TTC; HarfBuzz reads no WOFF). Never throws for bad data:
  // Usable() tells whether the file can be embedded.
  explicit FontSubsetter(std::span<const unsigned char> file);
  ~FontSubsetter();
  FontSubsetter(const FontSubsetter&) = delete;
  FontSubsetter& operator=(const FontSubsetter&) = delete;

  // Whether HarfBuzz reads the file as a font of glyphCount glyphs, the count the library's own
  // parser found, so that glyph indices mean the same to both.
  [[nodiscard]] bool Usable(GlyphIndex glyphCount) const noexcept;

  // The font's PostScript name, reduced to the characters a PDF name may hold without escapes
  // (letters, digits, '-', '_', '.'), at most 63 of them; "Font" when that leaves nothing.
  [[nodiscard]] std::string PostScriptName() const;
  // The font's ascender and descender in font units (the descender negative or 0).
  [[nodiscard]] std::pair<int, int> VerticalExtents() const noexcept;

  // The subset holding glyphs (and glyph 0), without hinting or layout tables. When HarfBuzz
  // cannot subset the font, the whole file with its glyphs unmoved (Whole set).
  [[nodiscard]] FontSubset Subset(std::span<const GlyphIndex> glyphs) const;

 private:
  struct Face;
  std::span<const unsigned char> file_;
  std::unique_ptr<Face> face_;
};

}  // namespace tickmark::internal
