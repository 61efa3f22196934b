#include "tickmark/font/font.hpp"

#include "tickmark/font/internal/font_tables.hpp"
#include "tickmark/font/internal/roboto.hpp"
#include "tickmark/font/internal/roboto_tables.hpp"
#include "tickmark/font/internal/shaping_face.hpp"

namespace tickmark {

std::shared_ptr<const TrueTypeFont> GetDefaultFont() {
  return internal::DefaultFontRef();
}

const std::shared_ptr<const TrueTypeFont>& internal::DefaultFontRef() {
  // Made on first use (thread-safe static initialisation) over tables in constant storage. Text
  // that needs no shaping keeps its glyph-by-glyph layout with the kern table, so charts in the
  // default font look as they always have.
  static const std::shared_ptr<const TrueTypeFont> font =
      internal::MakeTableFont(internal::roboto::Tables, nullptr, internal::roboto::Roboto,
                              internal::ShapingFace::Open(internal::roboto::Roboto, /*copy=*/false,
                                                          /*shapesSimpleText=*/false));
  return font;
}

}  // namespace tickmark
