#pragma once
// Float-to-integer conversion that is always defined.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace tickmark::util {

// Truncates toward zero and saturates at the limits of Int; NaN gives 0.
// A plain static_cast of an out-of-range double is undefined behaviour, so every float-to-integer
// conversion in the library goes through here.
template <std::integral Int>
[[nodiscard]] constexpr Int Trunc(double v) noexcept {
  if (std::isnan(v)) return 0;
  // The limits as doubles: min is exact (a power of two), max rounds up to a power of two, so
  // ">= max" catches every value that does not fit.
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
  if (v <= lo) return std::numeric_limits<Int>::min();
  if (v >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(v);
}

// Trunc to the library's default integer (int).
[[nodiscard]] constexpr int TruncInt(double v) noexcept {
  return Trunc<int>(v);
}

// TruncInt(std::ceil(v)), without the library call std::ceil compiles to on baseline x86-64 (range
// translation runs it for every point of a series).
[[nodiscard]] constexpr int CeilInt(double v) noexcept {
  const int t = TruncInt(v);  // toward zero, so below v only for a positive fraction
  return t < v && t != std::numeric_limits<int>::max() ? t + 1 : t;
}

// Trunc to a 64-bit integer.
[[nodiscard]] constexpr std::int64_t TruncInt64(double v) noexcept {
  return Trunc<std::int64_t>(v);
}

}  // namespace tickmark::util
