#pragma once
// Parsed TrueType fonts and the embedded default font.
//
//   auto font = tickmark::GetDefaultFont();              // Roboto Medium, parsed at build time
//   auto mine = tickmark::ParseFont(bytes);              // throws tickmark::Error if not a font
//   std::int64_t w = font->MeasureString("Ljp", 12, 92); // 26.6 advance width with kerning
//
// Scaled values are in 26.6 fixed point (1/64 pixel). A scale is given in 26.6 units per em;
// font units become scaled values as units * scale / unitsPerEm, rounded half away from zero.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tickmark {

namespace internal {
class ShapingFace;
}

// A glyph index within a font; 0 is the font's "missing glyph".
using GlyphIndex = std::uint32_t;

// One outline point in 26.6 fixed point, y growing upward.
struct GlyphPoint {
  // Position in font units (26.6), and whether it lies on the curve (else a control point).
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool OnCurve = false;
};

// The unhinted outline of one glyph: points of all contours in order, and the index of the last
// point of each contour.
struct GlyphOutline {
  // The outline points of all contours, in order.
  std::vector<GlyphPoint> Points{};
  // The index in Points of each contour's last point.
  std::vector<std::uint32_t> ContourEnds{};
};

// The extents of a glyph's outline points (control points included), y up: in 26.6 for a scaled
// glyph, in font units in a font's tables.
struct GlyphExtents {
  // The smallest and largest X and Y of the points.
  std::int32_t MinX = 0;
  std::int32_t MinY = 0;
  std::int32_t MaxX = 0;
  std::int32_t MaxY = 0;
  // Whether the glyph has no outline points (then the other fields are 0).
  bool Empty = true;
  friend bool operator==(const GlyphExtents&, const GlyphExtents&) = default;
};

// The extents of an outline's points, all of them (points after the last contour end included).
[[nodiscard]] GlyphExtents ExtentsOf(const GlyphOutline& glyph) noexcept;

// A parsed TrueType font. Immutable once parsed and safe to share between threads: every read is
// const and takes no lock.
class TrueTypeFont {
 public:
  virtual ~TrueTypeFont() = default;

  // The family name (name record 1, as UTF-8); empty when the font has none.
  [[nodiscard]] virtual const std::string& FamilyName() const noexcept = 0;
  // Font units per em.
  [[nodiscard]] virtual int UnitsPerEm() const noexcept = 0;
  // The glyph of a code point, 0 when the font has none.
  [[nodiscard]] virtual GlyphIndex Index(char32_t codePoint) const noexcept = 0;
  // The horizontal advance of a glyph at scale (26.6 units per em), in 26.6; 0 for a glyph index
  // outside the font.
  [[nodiscard]] virtual std::int64_t Advance(std::int64_t scale,
                                             GlyphIndex glyph) const noexcept = 0;
  // The kerning between two consecutive glyphs at scale, in 26.6 (0 when the font has none).
  [[nodiscard]] virtual std::int64_t Kern(std::int64_t scale, GlyphIndex left,
                                          GlyphIndex right) const noexcept = 0;
  // Replaces out with the unhinted outline of a glyph at scale (coordinates saturate at the int32
  // limits). Throws Error for a glyph index outside the font, or a glyph whose outline the font
  // data does not hold (the parser's reason is in the message).
  virtual void LoadOutline(std::int64_t scale, GlyphIndex glyph, GlyphOutline& out) const = 0;
  // ExtentsOf the glyph's outline at scale, throwing as LoadOutline does. This implementation
  // loads the outline; fonts made by ParseFont and GetDefaultFont answer from a per-glyph table
  // without loading anything, with the same result.
  [[nodiscard]] virtual GlyphExtents Extents(std::int64_t scale, GlyphIndex glyph) const;
  // The advance width of a UTF-8 string with kerning, in 26.6, at a size in points and a DPI (the
  // scale of a face of that size: round(size * dpi * 64 / 72) units per em). Code points the font
  // lacks measure as glyph 0; the sum saturates at the int64 limits.
  [[nodiscard]] virtual std::int64_t MeasureString(std::string_view text, double sizePoints,
                                                   double dpi) const = 0;
  // The font's OpenType layout data, used by the library to shape complex scripts; null (this
  // default) for a font laid out glyph by glyph with its kern table.
  [[nodiscard]] virtual const internal::ShapingFace* Shaping() const noexcept { return nullptr; }
  // The fonts a font made by FontWithFallbacks tries, in order; empty (this default) for a single
  // font.
  [[nodiscard]] virtual std::span<const std::shared_ptr<const TrueTypeFont>> FallbackChain()
      const noexcept {
    return {};
  }
};

// At most this many fonts go into FontWithFallbacks. Text looks each character up in every font
// until one has it, so the bound keeps a long list from multiplying the cost of every label.
inline constexpr std::size_t kMaxFallbackFonts = 15;

// A font standing for an ordered list of fonts: text drawn or measured with it takes each
// character from the first font of the list that has it, then from the embedded default font, and
// is shaped (HarfBuzz), put in reading order (the Unicode bidirectional algorithm) and wrapped by
// the Unicode line-breaking rules. Use it wherever a font goes: Chart::Font, Style::Font. Its own
// queries (FamilyName, Index, Advance, outlines, MeasureString) are those of the first font; the
// SVG back-end names every family in order. Fonts that are themselves lists are flattened.
// Throws Error when the list is empty, holds a null font, or holds more than kMaxFallbackFonts
// fonts after flattening.
//
//   auto font = tickmark::FontWithFallbacks({latin, arabic, cjk});
//   tickmark::Chart chart{.Title = "Tokyo 東京 · القاهرة", .Font = font};
[[nodiscard]] std::shared_ptr<const TrueTypeFont> FontWithFallbacks(
    std::vector<std::shared_ptr<const TrueTypeFont>> fonts);

// The characters of a UTF-8 text that font (each font of its list) lacks and the embedded default
// font lacks too: each once, in order of first appearance (invalid bytes read as U+FFFD). Text
// draws such a character as the first font's missing glyph (glyph 0, ".notdef"); this is how a
// caller detects it. Control characters (below U+0020, and U+007F) and characters that show as
// nothing (joiners, bidi controls, variation selectors) are not counted.
[[nodiscard]] std::vector<char32_t> MissingCharacters(
    const std::shared_ptr<const TrueTypeFont>& font, std::string_view text);

// Parses TrueType bytes (TrueType outlines in an sfnt, TTC or WOFF container) into immutable data;
// the bytes need not outlive the call. Throws Error carrying the parser's reason when they are not
// such a font ("cannot parse font: unknown file format"), including fonts with other outline
// formats and fonts whose outlines hold more than 4 points per byte of data plus 262144 (real
// fonts hold about 0.3; the bound keeps hostile fonts from taking unbounded memory and time).
[[nodiscard]] std::shared_ptr<const TrueTypeFont> ParseFont(std::span<const unsigned char> bytes);

// The embedded Roboto Medium, shared for the life of the process. Its tables are generated from
// the font file at build time by the same parser as ParseFont's, so the first call parses nothing.
// Safe to call from many threads.
[[nodiscard]] std::shared_ptr<const TrueTypeFont> GetDefaultFont();

}  // namespace tickmark
