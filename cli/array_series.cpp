/*
 * Serves points from two parallel data arrays, one at a time or in batches, with any index outside
 * the shared length giving (0, 0).
 */
#include "array_series.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tickmark::cli {

// The count is capped at INT_MAX so that the narrowing cast can't wrap.
int ArrayPoints::Len() const noexcept {
  const std::size_t n = std::min(x_.size, y_.size);
  return n < static_cast<std::size_t>(std::numeric_limits<int>::max())
             ? static_cast<int>(n)
             : std::numeric_limits<int>::max();
}

std::pair<double, double> ArrayPoints::Get(int index) const noexcept {
  if (index < 0 || index >= Len()) return {0, 0};
  const auto i = static_cast<std::size_t>(index);
  return {x_.At(i), y_.At(i)};
}

void ArrayPoints::GetBatch(int start, std::span<double> xs, std::span<double> ys) const noexcept {
  // The points inside [0, Len()) are read in one pass per array; those outside are (0, 0).
  const std::int64_t n = Len();
  const std::int64_t count = static_cast<std::int64_t>(xs.size());
  // Slots [first, last) of the output hold real points. With start -2, five slots and Len() 2,
  // first is 2 and last is 4: slots 0, 1 and 4 become zero, and slots 2 and 3 get points 0 and 1.
  // The 64-bit arithmetic keeps negating start from overflowing.
  const std::int64_t first = std::clamp<std::int64_t>(-std::int64_t{start}, 0, count);
  const std::int64_t last = std::clamp<std::int64_t>(n - start, first, count);
  for (auto* out : {&xs, &ys}) {
    std::fill(out->begin(), out->begin() + first, 0.0);
    std::fill(out->begin() + last, out->end(), 0.0);
  }
  if (last <= first) return;
  const auto from = static_cast<std::size_t>(std::int64_t{start} + first);
  const auto len = static_cast<std::size_t>(last - first);
  // The length comes from xs, so ys must be at least as long.
  x_.Read(from, xs.subspan(static_cast<std::size_t>(first), len));
  y_.Read(from, ys.subspan(static_cast<std::size_t>(first), len));
}

}  // namespace tickmark::cli
