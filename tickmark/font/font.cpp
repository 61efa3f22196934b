#include "tickmark/font/font.hpp"

#include "tickmark/font/internal/font_tables.hpp"
#include "tickmark/font/internal/roboto.hpp"
#include "tickmark/font/internal/roboto_tables.hpp"

namespace tickmark {

std::shared_ptr<const TrueTypeFont> GetDefaultFont() {
  // Made on first use (thread-safe static initialisation) over tables in constant storage.
  static const std::shared_ptr<const TrueTypeFont> font =
      internal::MakeTableFont(internal::roboto::Tables, nullptr, internal::roboto::Roboto);
  return font;
}

}  // namespace tickmark
