/*
 * Substitutes FloatValueFormatter for an empty formatter, so callers get one they can call.
 */
#include "tickmark/series/series.hpp"

namespace tickmark::internal {

ValueFormatter OrFloatFormatter(const ValueFormatter& f) {
  return f ? f : ValueFormatter(FloatValueFormatter);
}

}  // namespace tickmark::internal
