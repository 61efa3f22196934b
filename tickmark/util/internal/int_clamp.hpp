#pragma once
// Narrowing of layout integers to the renderer's int coordinates.

#include <cstdint>
#include <limits>

namespace tickmark::util {

// v clamped to the range of int. Layout arithmetic runs in 64 bits (Box sides); the renderer takes
// int pixels, and a value far outside the image (a data point beyond a caller's range) must reach
// it as a far-away pixel, not as a wrapped-around one.
[[nodiscard]] constexpr int ClampInt(std::int64_t v) noexcept {
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

}  // namespace tickmark::util
