#include "tickmark/series.hpp"

#include <algorithm>
#include <limits>

namespace tickmark::detail {

int PairedLen(std::size_t xs, std::size_t ys) noexcept {
  return static_cast<int>(std::min<std::size_t>(std::min(xs, ys), std::numeric_limits<int>::max()));
}

ValueFormatter OrFloatFormatter(const ValueFormatter& f) {
  return f ? f : ValueFormatter(FloatValueFormatter);
}

}  // namespace tickmark::detail
