/*
 * Opens a font file with HarfBuzz and cuts it down to the requested glyphs. The constructor
 * creates the face that the other methods read; when it refuses the file, face_ stays null and
 * each method has an answer for that. Subset builds an input, a plan and a new face in turn, and a
 * failure at any step ends in returning the original bytes.
 */
#include "tickmark/backend/internal/font_subset.hpp"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <array>
#include <climits>

#include "tickmark/font/internal/harfbuzz_handles.hpp"

namespace tickmark::internal {
namespace {

using SubsetInput =
    std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;
using SubsetPlan =
    std::unique_ptr<hb_subset_plan_t, HbDeleter<hb_subset_plan_t, hb_subset_plan_destroy>>;

// Tables a PDF reader never consults for a CID-keyed TrueType font: glyph substitution and
// positioning (the document places every glyph itself) and kerning.
constexpr std::array<hb_tag_t, 5> kDroppedTables = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('k', 'e', 'r', 'n'), HB_TAG('J', 'S', 'T', 'F')};

bool pdfNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

}  // namespace

struct FontSubsetter::Face {
  HbFace Face;
};

FontSubsetter::FontSubsetter(std::span<const unsigned char> file) : file_(file) {
  // HarfBuzz takes the length as an unsigned int, so a larger size would be cut short by the cast
  // below.
  if (file.empty() || file.size() > static_cast<std::size_t>(UINT_MAX)) return;
  // The blob refers to the caller's bytes without copying them, which is why the file must outlive
  // this object.
  const HbBlob blob(hb_blob_create(reinterpret_cast<const char*>(file.data()),
                                   static_cast<unsigned>(file.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr));
  // The face keeps its own reference to the blob, so the local handle can go when the constructor
  // returns.
  face_ = std::make_unique<Face>(Face{HbFace(hb_face_create(blob.get(), 0))});
}

// Defined here because unique_ptr needs the complete Face type to delete it.
FontSubsetter::~FontSubsetter() = default;

// HarfBuzz returns a face even for bytes it cannot read, so a non-null face_ proves little; the
// glyph count is the real test.
bool FontSubsetter::Usable(GlyphIndex glyphCount) const noexcept {
  return face_ != nullptr && glyphCount > 0 &&
         hb_face_get_glyph_count(face_->Face.get()) == glyphCount;
}

std::string FontSubsetter::PostScriptName() const {
  std::string name;
  if (face_ != nullptr) {
    std::array<char, 256> text{};
    unsigned size = text.size();
    hb_ot_name_get_utf8(face_->Face.get(), HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID,
                        &size, text.data());
    // The limit counts characters kept, not read: "My Font" becomes "MyFont".
    for (unsigned i = 0; i < size && name.size() < 63; ++i) {
      if (pdfNameChar(text[i])) name.push_back(text[i]);
    }
  }
  return name.empty() ? "Font" : name;
}

std::pair<int, int> FontSubsetter::VerticalExtents() const noexcept {
  if (face_ == nullptr) return {0, 0};
  // A new HarfBuzz font is scaled to the face's units per em, so the extents come out in font
  // units.
  const HbFont font(hb_font_create(face_->Face.get()));
  hb_font_extents_t e{};
  hb_font_get_h_extents(font.get(), &e);
  return {e.ascender, e.descender > 0 ? 0 : e.descender};
}

FontSubset FontSubsetter::Subset(std::span<const GlyphIndex> glyphs) const {
  FontSubset out;
  const SubsetInput input(hb_subset_input_create_or_fail());
  SubsetPlan plan;
  if (input != nullptr && face_ != nullptr) {
    hb_set_t* set = hb_subset_input_glyph_set(input.get());
    for (const GlyphIndex g : glyphs)
      hb_set_add(set, g);
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t tag : kDroppedTables)
      hb_set_add(dropped, tag);
    // Glyph indices are not retained, so the subset is renumbered and the plan's mapping is needed
    // below.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);
    plan.reset(hb_subset_plan_create_or_fail(face_->Face.get(), input.get()));
  }
  const HbFace subset(plan != nullptr ? hb_subset_plan_execute_or_fail(plan.get()) : nullptr);
  if (subset != nullptr) {
    const HbBlob blob(hb_face_reference_blob(subset.get()));
    unsigned size = 0;
    const char* data = hb_blob_get_data(blob.get(), &size);
    // The map belongs to the plan, so plan must stay alive until the loop is done.
    const hb_map_t* map = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    if (data != nullptr && size > 0) {
      out.File.assign(data, size);
      out.NewGlyph.reserve(glyphs.size());
      // Follows the request's order, repeats included: if glyph 36 moves to 1, a request of 36, 0,
      // 36 yields 1, 0, 1.
      for (const GlyphIndex g : glyphs) {
        const hb_codepoint_t n = hb_map_get(map, g);
        out.NewGlyph.push_back(n == HB_MAP_VALUE_INVALID ? 0 : n);
      }
      return out;
    }
  }
  out.File.assign(reinterpret_cast<const char*>(file_.data()), file_.size());
  out.NewGlyph.assign(glyphs.begin(), glyphs.end());
  out.Whole = true;
  return out;
}

}  // namespace tickmark::internal
