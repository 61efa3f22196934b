#pragma once
// Integer arithmetic on font units that never overflows.
//
//   tickmark::ScaleFontUnits(1229, 981, 2048);  // 589: 1229 * 981 / 2048 = 588.67, rounded

#include <cstdint>

namespace tickmark {

// units * scale / unitsPerEm, rounded half away from zero (as TrueType rasterisers scale), computed
// exactly with a 128-bit intermediate and saturated at the limits of int64. A unitsPerEm of 0 or
// less gives 0.
[[nodiscard]] std::int64_t ScaleFontUnits(std::int64_t units, std::int64_t scale,
                                          std::int32_t unitsPerEm) noexcept;

// v limited to the int32 range.
[[nodiscard]] constexpr std::int32_t ClampToInt32(std::int64_t v) noexcept {
  return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

// a + b saturated at the limits of int64.
[[nodiscard]] constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) noexcept {
  constexpr std::int64_t kMax = INT64_MAX;
  constexpr std::int64_t kMin = INT64_MIN;
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

}  // namespace tickmark
