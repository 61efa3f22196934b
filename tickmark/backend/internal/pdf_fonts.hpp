#pragma once
// The fonts of a PDF document: each font drawn as text is embedded once, as a subset of the glyphs
// drawn with it (a CID-keyed TrueType font with its widths and a ToUnicode map, so the text can be
// selected, searched and copied).
//
//   PdfFonts fonts;
//   if (auto n = fonts.Embed(font)) {              // /F<n> in the page's resources
//     std::uint16_t cid = fonts.Cid(*n, font->Index(U'A'), U"A");
//   }                                              // else: draw the glyph outlines
//   fonts.Write(file);                             // the font objects, once, when saving
//
// Codes are the document's own: each (glyph, characters) pair drawn gets the next code, 1 and up,
// so that a glyph drawn for different characters (the missing glyph for any character the font
// lacks) still copies as each of them. A ligature copies as all its characters; the second and
// later glyphs of a shaped cluster (marks, conjunct parts) copy as nothing, so text copies once.
// A CIDToGIDMap turns codes into glyphs of the subset.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tickmark/backend/internal/font_subset.hpp"
#include "tickmark/backend/internal/pdf_file.hpp"
#include "tickmark/font/font.hpp"

namespace tickmark::internal {

// The fonts used in one document and the codes given to their glyphs.
class PdfFonts {
 public:
  // The number of the font in the document (its resource name is F<n>), added on first use; no
  // value for a font whose file cannot be embedded (one not made by ParseFont or GetDefaultFont,
  // or a WOFF file), whose text is then drawn as outlines.
  [[nodiscard]] std::optional<std::size_t> Embed(const std::shared_ptr<const TrueTypeFont>& font);
  // The code of glyph drawn for the characters text (none: copied as nothing) in font n (from
  // Embed). A font has at most 65,535 codes; past that a pair gets the first code of its glyph, or
  // code 0 (the missing glyph, copied as U+FFFD).
  [[nodiscard]] std::uint16_t Cid(std::size_t n, GlyphIndex glyph, std::u32string_view text);
  // The advance of a code in thousandths of an em, as the font's widths array gives it.
  [[nodiscard]] int Width(std::size_t n, std::uint16_t cid) const;
  // The font's em in font units.
  [[nodiscard]] int UnitsPerEm(std::size_t n) const;

  // Writes each font's objects (the Type0 font, its CIDFont, descriptor, subset file, ToUnicode
  // map and CIDToGIDMap) into file; returns the object number of each font's Type0 dictionary,
  // by font number.
  [[nodiscard]] std::vector<int> Write(PdfFile& file) const;

 private:
  struct Font {
    std::shared_ptr<const TrueTypeFont> Face{};
    std::shared_ptr<const FontSubsetter> Subsetter{};
    // Each code's glyph, characters and width; code 0 is the missing glyph.
    std::vector<GlyphIndex> Glyphs{0};
    std::vector<std::u32string> Chars{U"\uFFFD"};
    std::vector<int> Widths{0};
    std::map<std::pair<GlyphIndex, std::u32string>, std::uint16_t, std::less<>> Codes{};
    std::map<GlyphIndex, std::uint16_t> FirstCode{};
  };

  void writeFont(PdfFile& file, const Font& f, int type0) const;

  std::vector<Font> fonts_{};
  // Fonts seen, embeddable or not (no value), by the font they belong to.
  std::map<const TrueTypeFont*, std::optional<std::size_t>> index_{};
  std::vector<std::shared_ptr<const TrueTypeFont>> refused_{};  // held, so addresses stay unique
};

}  // namespace tickmark::internal
