/*
 * Returns the given value formatter, or FloatValueFormatter when it is empty.
 */
#include "tickmark/series.hpp"

namespace tickmark::detail {

ValueFormatter OrFloatFormatter(const ValueFormatter& f) {
  return f ? f : ValueFormatter(FloatValueFormatter);
}

}  // namespace tickmark::detail
