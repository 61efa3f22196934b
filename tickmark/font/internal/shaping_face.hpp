#pragma once
// A font's OpenType layout data, opened once with HarfBuzz so complex scripts can be shaped.
//
//   auto face = tickmark::internal::ShapingFace::Open(bytes, /*copy=*/true,
//   /*shapesSimpleText=*/true); if (face) hb_shape(face->Font(), buffer, nullptr, 0);   //
//   positions in font units
//
// The HarfBuzz font is made immutable when opened, so concurrent shaping on many threads needs no
// lock (HarfBuzz's lazily loaded tables are published atomically).

#include <memory>
#include <span>
#include <vector>

struct hb_font_t;

namespace tickmark::internal {

// The HarfBuzz face and font (scale = units per em, so positions come out in font units) of one
// sfnt, with the bytes it reads. Immutable once opened.
class ShapingFace {
 public:
  // Opens the first face of TrueType bytes (an sfnt or a TTC). copy keeps a private copy of the
  // bytes, otherwise they must outlive the face (static data). Returns null when HarfBuzz finds
  // no glyphs there (a WOFF container, which it does not unpack): such a font is laid out glyph by
  // glyph. shapesSimpleText says whether text that needs no shaping (Latin, Greek and Cyrillic
  // without marks) still goes through the shaper for the font's own kerning and ligatures; when
  // false it is laid out glyph by glyph with the kern table, as the embedded default font is.
  [[nodiscard]] static std::shared_ptr<const ShapingFace> Open(std::span<const unsigned char> bytes,
                                                               bool copy, bool shapesSimpleText);
  ~ShapingFace();
  ShapingFace(const ShapingFace&) = delete;
  ShapingFace& operator=(const ShapingFace&) = delete;

  // The font to shape with; its scale is the font's units per em.
  [[nodiscard]] hb_font_t* Font() const noexcept { return font_; }
  // Whether text without complex characters is shaped too (see Open).
  [[nodiscard]] bool ShapesSimpleText() const noexcept { return shapesSimpleText_; }
  // Whether the font has a glyph for every printable ASCII character, so that ASCII text never
  // falls back to another font (text layout then skips the per-character lookup).
  [[nodiscard]] bool CoversPrintableAscii() const noexcept { return coversPrintableAscii_; }

 private:
  ShapingFace() = default;

  std::vector<unsigned char> copy_{};
  hb_font_t* font_ = nullptr;
  bool shapesSimpleText_ = false;
  bool coversPrintableAscii_ = false;
};

}  // namespace tickmark::internal
