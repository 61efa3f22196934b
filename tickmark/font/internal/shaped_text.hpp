#pragma once
// Shaping a line of text into positioned glyph runs: the one glyph layout every back-end draws
// and measures from (PNG outlines, self-contained SVG, SVG advances, PDF font subsets).
//
//   const auto font = FontWithFallbacks({latin, arabic});
//   internal::FontList list(font);                       // latin, arabic, the default font
//   internal::ShapedText shaped;
//   internal::ShapeText(list, 960, "abc مرحبا", shaped);
//   for (const auto& run : shaped.Runs) ...             // left to right on the page
//
// How a text is laid out:
//   1. Bidi: the Unicode bidirectional algorithm (FriBidi) gives each character an embedding
//      level; the paragraph direction comes from the first strong character (left to right when
//      there is none); trailing white space takes the paragraph level.
//   2. Fallback: each character takes the first font of the list that has it; combining marks,
//      joiners and variation selectors stay in the font of the character before them when it has
//      them. A character no font has takes the first font's glyph 0 and sets Missing.
//   3. Runs: maximal spans of one font, one level and one script (characters of the common and
//      inherited scripts join their neighbours).
//   4. Each run is shaped by HarfBuzz (kerning, ligatures, joining forms, mark positioning), except
//      a left-to-right run of characters that need no shaping (IsSimpleCharacter, or in no font
//      and not of a right-to-left script) in a font that lays them out glyph by glyph (the
//      embedded default font, fonts without OpenType layout tables): that run is laid out glyph
//      by glyph with the kern table, exactly as text always was.
//   5. Runs are put in visual order by reversing each sequence of runs at or above each odd level
//      (rule L2); the glyphs of a right-to-left run come from HarfBuzz already left to right.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "tickmark/font/font.hpp"

namespace tickmark::internal {

// At most this many fonts are consulted for a text: a font list's and the embedded default font.
inline constexpr std::size_t kMaxFonts = kMaxFallbackFonts + 1;

// The fonts of a text in fallback order: the font, or each font of a FontWithFallbacks list, then
// the embedded default font (each once). Holds references: the fonts must outlive the list.
class FontList {
 public:
  // font must not be null.
  explicit FontList(const std::shared_ptr<const TrueTypeFont>& font) noexcept;

  // The number of fonts, at most kMaxFonts.
  [[nodiscard]] std::size_t Size() const noexcept { return size_; }
  // Font i (i < Size()).
  [[nodiscard]] const std::shared_ptr<const TrueTypeFont>& At(std::size_t i) const noexcept {
    return *fonts_[i];
  }
  // The first font.
  [[nodiscard]] const TrueTypeFont& First() const noexcept { return *At(0); }

 private:
  void add(const std::shared_ptr<const TrueTypeFont>& f) noexcept;

  const std::shared_ptr<const TrueTypeFont>* fonts_[kMaxFonts] = {};
  std::size_t size_ = 0;
};

// One glyph of a run. Values are 26.6 at the scale shaped at; y grows upward.
struct ShapedGlyph {
  GlyphIndex Glyph = 0;
  // The byte offset in the text of the first character the glyph stands for.
  std::uint32_t Cluster = 0;
  // How far the pen moves after the glyph (kerning included).
  std::int64_t XAdvance = 0;
  // The glyph's shift from the pen position.
  std::int64_t XOffset = 0;
  std::int64_t YOffset = 0;
  friend bool operator==(const ShapedGlyph&, const ShapedGlyph&) = default;
};

// Consecutive glyphs in one font and direction.
struct GlyphRun {
  // The font, as an index into the FontList shaped with.
  std::size_t Font = 0;
  bool RightToLeft = false;
  // The bytes of the text the run covers, [Begin, End).
  std::size_t Begin = 0;
  std::size_t End = 0;
  // The glyphs, left to right on the page.
  std::vector<ShapedGlyph> Glyphs{};
};

// A shaped line: its runs left to right on the page.
struct ShapedText {
  std::vector<GlyphRun> Runs{};
  // Whether some character is in none of the fonts.
  bool Missing = false;
  // The sum of all advances, 26.6 (saturating).
  [[nodiscard]] std::int64_t Advance() const noexcept;
};

// Whether a character is laid out the same glyph by glyph as by a shaper, in a font without
// contextual rules: Latin, Greek, Cyrillic, common punctuation and symbols, but no combining marks,
// joiners, bidi controls or characters of right-to-left and complex scripts.
[[nodiscard]] constexpr bool IsSimpleCharacter(char32_t c) noexcept {
  if (c < 0x0300) return true;
  if (c < 0x0370) return false;                // combining diacritics
  if (c < 0x0483) return true;                 // Greek, Cyrillic
  if (c < 0x048A) return false;                // Cyrillic combining marks
  if (c < 0x0530) return true;                 // Cyrillic
  if (c >= 0x1E00 && c < 0x2000) return true;  // Latin and Greek extended
  if (c >= 0x2000 && c < 0x200B) return true;  // spaces
  if (c >= 0x2010 && c < 0x2028) return true;  // dashes, quotes, bullets
  if (c >= 0x2030 && c < 0x205F) return true;  // per mille, primes, ...
  if (c >= 0x2070 && c < 0x20D0) return true;  // super/subscripts, currency
  if (c >= 0x2100 && c < 0x2400) return true;  // letterlike, arrows, maths
  return c == 0xFFFD;
}

// Whether c belongs to the character cluster of the character before it: a combining mark, a
// joiner or a variation selector, or any character after a zero-width joiner. Text never breaks a
// line before such a character.
[[nodiscard]] bool ContinuesCluster(char32_t c, char32_t previous) noexcept;

// Whether the text needs more than the first font's glyph-by-glyph layout: the first font shapes
// all text, or has a character that is not simple, or lacks one that another font has or that is
// of a right-to-left script. When false, ShapeText gives one run laid out glyph by glyph in the
// first font.
[[nodiscard]] bool NeedsShaping(const FontList& fonts, std::string_view text) noexcept;

// Whether text is laid out glyph by glyph in font alone, decided without a FontList: font is no
// list, lays out simple text glyph by glyph, has every printable ASCII glyph, and text is ASCII.
// False says nothing (ask NeedsShaping).
[[nodiscard]] bool IsPlainAscii(const TrueTypeFont& font, std::string_view text) noexcept;

// Shapes a line of UTF-8 text (invalid bytes read as U+FFFD) at scale (26.6 units per em) into out,
// whose buffers are reused. Line feeds are characters like any other (a caller wraps first).
void ShapeText(const FontList& fonts, std::int64_t scale, std::string_view text, ShapedText& out);

}  // namespace tickmark::internal
