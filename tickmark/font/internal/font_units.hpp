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

}  // namespace tickmark
