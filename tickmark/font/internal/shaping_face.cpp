/*
 * Turns font bytes into an immutable HarfBuzz font and works out two flags about it. Open checks
 * the size, copies the bytes if asked, builds blob, face and font in that order, then probes the
 * result.
 */
#include "tickmark/font/internal/shaping_face.hpp"

#include <hb-ot.h>
#include <hb.h>

#include <climits>

#include "tickmark/font/internal/harfbuzz_handles.hpp"

namespace tickmark::internal {

std::shared_ptr<const ShapingFace> ShapingFace::Open(std::span<const unsigned char> bytes,
                                                     bool copy, bool shapesSimpleText) {
  // HarfBuzz takes the length as unsigned int, so a larger size would be cut by the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(UINT_MAX)) return nullptr;
  std::shared_ptr<ShapingFace> out(new ShapingFace());
  const unsigned char* data = bytes.data();
  if (copy) {
    out->copy_.assign(bytes.begin(), bytes.end());
    data = out->copy_.data();
  }
  const HbBlob blob(hb_blob_create(reinterpret_cast<const char*>(data),
                                   static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr));
  const HbFace face(hb_face_create(blob.get(), 0));
  if (hb_face_get_glyph_count(face.get()) == 0) return nullptr;
  const auto upem = static_cast<int>(hb_face_get_upem(face.get()));
  // The font holds its own reference to the face, and the face to the blob.
  out->font_ = hb_font_create(face.get());
  hb_font_set_scale(out->font_, upem, upem);
  hb_font_make_immutable(out->font_);
  out->shapesSimpleText_ = shapesSimpleText && (hb_ot_layout_has_substitution(face.get()) != 0 ||
                                                hb_ot_layout_has_positioning(face.get()) != 0);
  out->coversPrintableAscii_ = true;
  for (hb_codepoint_t c = 0x20; c < 0x7F; ++c) {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the missing-glyph box, so it counts as not covered.
    if (hb_font_get_nominal_glyph(out->font_, c, &glyph) == 0 || glyph == 0) {
      out->coversPrintableAscii_ = false;
    }
  }
  return out;
}

ShapingFace::~ShapingFace() {
  // Does nothing when Open gave up before creating the font.
  hb_font_destroy(font_);
}

}  // namespace tickmark::internal
